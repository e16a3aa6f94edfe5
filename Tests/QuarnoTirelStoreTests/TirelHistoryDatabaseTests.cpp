/*
 * Exercises the history database against real files in a temporary folder: writing and reading
 * rows, folding, pruning, clearing and opening without a file. Rows are written through one open
 * writer and then read back either through it or through a separate reader, so the checks cover
 * what was stored and not what was passed in. Times are offsets in seconds from `dayStart`, with
 * 60 to a minute row and 900 to a quarter row.
 */
#include "QuarnoTirelStore/TirelHistoryDatabase.h"

#include "StoreFixtures.h"

#include <gtest/gtest.h>

namespace quarno {
namespace {

using testing::dayStart;
using testing::HistoryFolder;
using testing::minuteRow;

const auto now = std::chrono::system_clock::time_point(std::chrono::seconds(dayStart));

// Uses EXPECT because gtest's ASSERT macros need a function returning void. A failed opening can
// therefore still return null, and callers assert the pointer before they use it.
std::unique_ptr<TirelHistoryDatabase> open(const HistoryFolder& folder) {
    auto opening = TirelHistoryDatabase::openForWriting(folder.file(), now);
    EXPECT_EQ(opening.fault, TirelHistoryFault::none);
    EXPECT_FALSE(opening.movedAside);
    return std::move(opening.database);
}

TEST(TirelHistoryDatabase, RowsComeBackAsWrittenAndAKeyAlreadyStoredIsNeverOverwritten) {
    HistoryFolder folder;
    auto database = open(folder);
    ASSERT_TRUE(database);
    auto row = minuteRow(dayStart, 25);
    // An average without a maximum: the two halves of a reading have to be stored as absent or
    // present independently.
    row[TirelMetric::swapUsed] = {1e9, std::nullopt};
    row.gpus[3] = {50, 70};
    // This key is above the largest signed 64-bit value, and SQLite integers are signed, so it has
    // to survive the conversion in both directions.
    row.disks[0xffff'ffff'ffff'fff0] = {{1, 2}, {3, 4}};
    row.topOf(TirelTopKind::cpu) = {{42, 1234, "make", 12.5}, {43, 99, "cc1plus", 3}};
    row.topOf(TirelTopKind::memory) = {{44, 5, "firefox", 2e9}};
    ASSERT_EQ(database->write(row), TirelHistoryFault::none);
    ASSERT_EQ(database->write(minuteRow(dayStart + 60, 30)), TirelHistoryFault::none);
    // The clock went back: the same minute again leaves the first recording alone.
    ASSERT_EQ(database->write(minuteRow(dayStart, 99, 2)), TirelHistoryFault::none);

    // Second 42 lies inside the first minute, so the lookup goes by the span a row covers and not
    // by its exact start.
    const auto stored = database->row(dayStart + 42);
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, row);
    const auto rows = TirelHistoryDatabase::openForReading(folder.file())->rows(dayStart, dayStart + 120);
    ASSERT_EQ(rows.size(), 2u);
    // A range query leaves the top process lists empty; a single-row lookup returns them.
    auto withoutTop = row;
    for (auto& list : withoutTop.top) list.clear();
    EXPECT_EQ(rows[0], withoutTop);
    EXPECT_EQ(rows[1][TirelMetric::cpu].average, 30);
    EXPECT_FALSE(database->row(dayStart + 120));
    // SQLite normally deletes the -wal and -shm files when the last connection closes, so
    // `database` must still be open here.
    for (const auto& name : {folder.file(), folder.file() + "-wal", folder.file() + "-shm"})
        EXPECT_EQ(std::filesystem::status(name).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << name;
}

TEST(TirelHistoryDatabase, FoldsOldMinutesIntoQuartersAndDropsWhatIsPastRetention) {
    HistoryFolder folder;
    auto database = open(folder);
    ASSERT_TRUE(database);
    // Quarter 0 has two minutes (one with twice the samples), quarter 1 one minute, and
    // then minutes that stay.
    auto heavy = minuteRow(dayStart + 60, 40);
    heavy.samples = 60;
    heavy.topOf(TirelTopKind::cpu) = {{7, 1, "a", 5}, {8, 1, "b", 4}};
    heavy.topOf(TirelTopKind::memory) = {{7, 1, "a", 100}};
    auto light = minuteRow(dayStart, 10);
    light.topOf(TirelTopKind::cpu) = {{8, 1, "b", 3}};
    light.topOf(TirelTopKind::memory) = {{7, 1, "a", 300}};
    for (const auto& row :
         {light, heavy, minuteRow(dayStart + 900, 50), minuteRow(dayStart + 1800, 60), minuteRow(dayStart + 1860, 70)})
        ASSERT_EQ(database->write(row), TirelHistoryFault::none);

    // The cut-off falls inside the quarter that starts at 1800, so that quarter is not folded and
    // its two minutes stay. Five minutes become four rows: quarters at 0 and 900, minutes at 1800
    // and 1860.
    ASSERT_EQ(database->fold(dayStart + 1800 + 59), TirelHistoryFault::none);
    const auto rows = database->rows(dayStart, dayStart + 3600);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].span, TirelHistoryRow::quarter);
    EXPECT_EQ(rows[0].start, dayStart);
    EXPECT_EQ(rows[0].samples, 90);
    EXPECT_DOUBLE_EQ(*rows[0][TirelMetric::cpu].average, 30); // (10 × 30 + 40 × 60) / 90
    EXPECT_EQ(rows[0][TirelMetric::cpu].maximum, 50);
    EXPECT_EQ(rows[0].bootFirst, light.bootFirst);
    EXPECT_EQ(rows[0].bootLast, heavy.bootLast);
    EXPECT_EQ(rows[1].start, dayStart + 900);
    EXPECT_EQ(rows[2].span, TirelHistoryRow::minute);
    // No minute was written for second 500; the folded quarter from 0 to 900 answers for it.
    const auto quarter = database->row(dayStart + 500);
    ASSERT_TRUE(quarter);
    // CPU amounts add up and are ranked afresh: "b" gets 4 + 3 = 7 and passes "a" with 5. Memory
    // keeps the larger value, 300, instead of adding 100.
    EXPECT_EQ(quarter->topOf(TirelTopKind::cpu), (std::vector<TirelTopProcess>{{8, 1, "b", 7}, {7, 1, "a", 5}}));
    EXPECT_EQ(quarter->topOf(TirelTopKind::memory), (std::vector<TirelTopProcess>{{7, 1, "a", 300}}));

    // A later fold of the same quarter adds to it instead of replacing it.
    ASSERT_EQ(database->write(minuteRow(dayStart + 120, 30)), TirelHistoryFault::none);
    // The quarter held 30 + 60 = 90 samples, and the late minute brings 30 more.
    ASSERT_EQ(database->fold(dayStart + 900), TirelHistoryFault::none);
    EXPECT_EQ(database->row(dayStart)->samples, 120);

    // The first limit applies to minutes and the second to quarters. A row that starts exactly at
    // its limit stays, so the quarter at 900 and the minute at 1860 remain.
    ASSERT_EQ(database->prune(dayStart + 1860, dayStart + 900), TirelHistoryFault::none);
    const auto left = database->rows(dayStart, dayStart + 3600);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].start, dayStart + 900);
    EXPECT_EQ(left[1].start, dayStart + 1860);

    ASSERT_EQ(database->clear(), TirelHistoryFault::none);
    EXPECT_TRUE(database->rows(dayStart, dayStart + 3600).empty());
}

TEST(TirelHistoryDatabase, AReaderFindsNothingWithoutAFileAndNeverCreatesOne) {
    HistoryFolder folder;
    // SQLite's plain open call creates a missing file, so the second check matters as much as the
    // null result.
    EXPECT_FALSE(TirelHistoryDatabase::openForReading(folder.file()));
    EXPECT_FALSE(std::filesystem::exists(folder.file()));
}

} // namespace
} // namespace quarno
