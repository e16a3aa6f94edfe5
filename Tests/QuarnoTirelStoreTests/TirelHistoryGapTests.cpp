/*
 * Checks how stored rows are judged to belong to one uninterrupted recording, and how charts and
 * thinning depend on that judgement. The same continuity rule runs through the three tests: first
 * pair by pair, then as breaks between chart samples, and last as a border that merged groups must
 * not cross. The rows are built in memory, so no database is involved.
 */
#include "QuarnoTirelStore/TirelHistoryReader.h"

#include "StoreFixtures.h"

#include <gtest/gtest.h>

namespace quarno {
namespace {

using testing::dayStart;
using testing::minuteRow;

TEST(TirelHistoryGaps, NeighbouringRowsAreOneRecordingOnlyWhenWallClockBootClockAndSessionAgree) {
    const auto earlier = minuteRow(dayStart, 10);
    struct Case {
        const char* what;
        TirelHistoryRow later;
        bool continuous;
    };
    // The optional arguments of `minuteRow` are the session and a shift of the boot clock in
    // seconds. Apart from the skipped minute, the rows that must not join still meet on the wall
    // clock, so that clock alone cannot decide.
    const Case cases[] = {
        {"the next minute", minuteRow(dayStart + 60, 20), true},
        {"a minute skipped (app closed)", minuteRow(dayStart + 120, 20), false},
        {"another session (restart within the minute)", minuteRow(dayStart + 60, 20, 2), false},
        {"the boot clock went on past the sampler's pause (sleep)", minuteRow(dayStart + 60, 20, 1, 61), false},
        {"the boot clock went back (reboot)", minuteRow(dayStart + 60, 20, 1, -3000), false},
        {"wall clock set back an hour: the rows meet, the boot clock does not", minuteRow(dayStart + 60, 20, 1, 3600),
         false},
    };
    for (const auto& [what, later, continuous] : cases)
        EXPECT_EQ(TirelHistoryRows::continuous(earlier, later), continuous) << what;
}

TEST(TirelHistoryGaps, ChartSamplesBreakAfterEachRowTheNextDoesNotContinue) {
    const std::vector<TirelHistoryRow> rows = {minuteRow(dayStart, 10), minuteRow(dayStart + 60, 20),
                                               minuteRow(dayStart + 600, 30), minuteRow(dayStart + 660, 40, 2)};
    const auto samples = TirelHistoryRows::snapshots(rows);
    std::vector<std::optional<double>> cpu;
    for (const auto& sample : samples) cpu.push_back(sample.cpu);
    // The first break comes from the jump from 60 to 600, the second from the change of session
    // between 600 and 660. Nothing follows the last row.
    EXPECT_EQ(cpu, (std::vector<std::optional<double>>{10, 20, std::nullopt, 30, std::nullopt, 40}));
    // A break is dated to the end of the row before it: 60 + 60 = 120.
    EXPECT_EQ(samples[2].date, std::chrono::system_clock::time_point(std::chrono::seconds(dayStart + 120)));
    EXPECT_EQ(samples[0].memoryTotal, 16ull << 30);
}

TEST(TirelHistoryGaps, ThinningMergesEqualGroupsButNeverAcrossAGap) {
    std::vector<TirelHistoryRow> rows;
    for (int minute = 0; minute < 6; ++minute) rows.push_back(minuteRow(dayStart + minute * 60, minute * 10));
    rows.push_back(minuteRow(dayStart + 3600, 100));
    const auto thinned = TirelHistoryRows::thinned(rows, 3);
    ASSERT_EQ(thinned.size(), 3u);
    // Three minutes of 60 seconds merge into one row; their averages 0, 10 and 20 give 10.
    EXPECT_EQ(thinned[0].span, 180);
    EXPECT_EQ(thinned[0][TirelMetric::cpu].average, 10);
    // The second group holds averages 30, 40 and 50, and a fixture row's maximum is 10 above its
    // average, so the largest is 60.
    EXPECT_EQ(thinned[1][TirelMetric::cpu].maximum, 60);
    EXPECT_EQ(thinned[2].start, dayStart + 3600);
    // Merged rows keep the outer clock values of their group, so a chart of thinned rows shows no
    // false break between them.
    EXPECT_TRUE(TirelHistoryRows::continuous(thinned[0], thinned[1]));
}

} // namespace
} // namespace quarno
