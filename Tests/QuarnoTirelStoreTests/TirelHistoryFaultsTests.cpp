/*
 * Puts the history store through damaged files, a killed writer, a full disk and a read-only
 * folder. The file tests spoil or interrupt a database directly and then open it again through the
 * store's own entry points. The disk tests fork a child with its own mount namespace, mount a
 * tmpfs there and drive a whole recorder against it. Failures inside such a child reach the parent
 * through its exit status, since gtest results recorded in a forked process stay in that process.
 */
#include "QuarnoTirelStore/TirelHistoryDatabase.h"
#include "QuarnoTirelStore/TirelHistoryRecorder.h"

#include "StoreFixtures.h"

#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>

namespace quarno {
namespace {

using testing::dayStart;
using testing::HistoryFolder;
using testing::minuteRow;
using testing::ScriptedClock;

// Fixed so that the name given to a file moved aside can be predicted.
const auto now = std::chrono::system_clock::time_point(std::chrono::seconds(dayStart));

// Reads in binary mode so that the comparison covers the exact bytes. A file that cannot be opened
// yields an empty string.
std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The database closes on return. As the last connection it normally lets SQLite move the
// write-ahead log into the main file, so callers can then alter that file directly.
void writeRows(const std::string& path, int count) {
    auto database = TirelHistoryDatabase::openForWriting(path, now).database;
    ASSERT_TRUE(database);
    for (int index = 0; index < count; ++index) {
        auto row = minuteRow(dayStart + index * 60, index);
        // The long name adds bulk to each row, so that many rows spread over many pages.
        row.topOf(TirelTopKind::cpu) = {{index, 1, std::string(40, 'x'), 1}};
        ASSERT_EQ(database->write(row), TirelHistoryFault::none);
    }
}

void setUserVersion(const std::string& path, int version) {
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &handle), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(handle, ("PRAGMA user_version=" + std::to_string(version)).c_str(), nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(handle);
}

TEST(TirelHistoryFaults, AnUnreadableFileIsMovedAsideAndANewOneStarts) {
    const std::pair<const char*, std::function<void(const std::string&)>> cases[] = {
        {"not a database",
         [](const std::string& path) { std::ofstream(path) << std::string(5000, 'q') << "not a database"; }},
        {"from a newer version",
         [](const std::string& path) {
             // The rows themselves are perfectly readable here; the higher version number alone
             // must be enough to have the file set aside.
             writeRows(path, 3);
             setUserVersion(path, TirelHistoryDatabase::schemaVersion + 1);
         }},
        {"of this version but without its tables",
         [](const std::string& path) {
             sqlite3* handle = nullptr;
             sqlite3_open(path.c_str(), &handle);
             // The table name and version match, but the columns do not, so neither of those two
             // is proof of a usable file.
             sqlite3_exec(handle, "CREATE TABLE readings(start INTEGER); PRAGMA user_version=1", nullptr, nullptr,
                          nullptr);
             sqlite3_close(handle);
         }},
        {"another program's database",
         [](const std::string& path) {
             sqlite3* handle = nullptr;
             sqlite3_open(path.c_str(), &handle);
             // user_version stays at SQLite's default of 0, so this is a valid database with a
             // table of the expected name but no version mark.
             sqlite3_exec(handle, "CREATE TABLE readings(start INTEGER)", nullptr, nullptr, nullptr);
             sqlite3_close(handle);
         }},
        {"damaged inside",
         [](const std::string& path) {
             writeRows(path, 400);
             // Opening for both reading and writing keeps the existing content; opening for output
             // alone would truncate the file.
             std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
             // Overwrites bytes 12,288 to 45,055. The file header at the start stays intact, so
             // the file still looks like a database and the damage shows only when its inner pages
             // are read.
             file.seekp(4096 * 3);
             const std::string noise(4096 * 8, '\x5a');
             file.write(noise.data(), static_cast<std::streamsize>(noise.size()));
         }},
    };
    for (const auto& [what, spoil] : cases) {
        HistoryFolder folder;
        // Neither std::ofstream nor sqlite3_open creates missing folders, and the file is spoiled
        // before the store has had a chance to make them.
        std::filesystem::create_directories(std::filesystem::path(folder.file()).parent_path());
        spoil(folder.file());
        const std::string before = contentOf(folder.file());
        auto opening = TirelHistoryDatabase::openForWriting(folder.file(), now);
        ASSERT_TRUE(opening.database) << what;
        ASSERT_TRUE(opening.movedAside) << what;
        // The suffix is `now` written in UTC.
        EXPECT_EQ(*opening.movedAside, folder.file() + ".unreadable-20261231T000000Z") << what;
        EXPECT_TRUE(contentOf(*opening.movedAside) == before) << what; // byte for byte, not shown
        EXPECT_EQ(opening.database->write(minuteRow(dayStart, 1)), TirelHistoryFault::none) << what;
        // One row means that nothing from the old file was carried over, not even the readable
        // rows of the newer version.
        EXPECT_EQ(opening.database->rows(dayStart, dayStart + 86'400).size(), 1u) << what;
    }
}

// A reader does not check the whole file first, so a damaged tree reaches it: the rows come back
// once each and oldest first all the same.
TEST(TirelHistoryFaults, ADamagedTreeIsReadOncePerMinuteOldestFirst) {
    HistoryFolder folder;
    writeRows(folder.file(), 3);
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(folder.file().c_str(), &handle), SQLITE_OK);
    // The readings rebuilt newest first under a schema that still says oldest first, as a
    // damaged file can be; and a start that is not whole beside the minute it rounds to.
    const std::string damage =
        "CREATE TABLE turned AS SELECT * FROM readings;"
        "UPDATE turned SET start = start + 0.5, samples = 99 WHERE start = " +
        std::to_string(dayStart + 60) +
        ";"
        "INSERT INTO turned SELECT * FROM readings WHERE start = " +
        std::to_string(dayStart + 60) + ";";
    ASSERT_EQ(sqlite3_exec(handle, damage.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    std::string schema;
    sqlite3_exec(
        handle, "SELECT sql FROM sqlite_master WHERE name = 'readings'",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0];
            // A non-zero result would make sqlite3_exec abort the query.
            return 0;
        },
        &schema, nullptr);
    // %Q wraps the text in single quotes and doubles those inside, so the schema can stand as a
    // literal in the UPDATE below. The buffer belongs to SQLite's allocator and has to go back
    // through sqlite3_free.
    char* quoted = sqlite3_mprintf("%Q", schema.c_str());
    const std::string quotedSchema = quoted;
    sqlite3_free(quoted);
    std::string descending = schema;
    // 24 is the length of the text being replaced. If the schema no longer contains it, find
    // returns npos and replace throws, so the test cannot go on with an unchanged order.
    descending.replace(descending.find("PRIMARY KEY(span, start)"), 24, "PRIMARY KEY(span, start DESC)");
    // The order matters: the table is first built and filled newest first, and only then is its
    // recorded definition put back to the ascending one. sqlite_master refuses ordinary updates
    // unless writable_schema is on.
    const std::string rebuild = "DROP TABLE readings;" + descending +
                                ";INSERT INTO readings SELECT * FROM turned;DROP TABLE turned;"
                                "PRAGMA writable_schema=ON;"
                                "UPDATE sqlite_master SET sql = " +
                                quotedSchema + " WHERE name = 'readings';PRAGMA writable_schema=OFF;";
    ASSERT_EQ(sqlite3_exec(handle, rebuild.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    // This connection has already parsed the old definition; the reader's new one takes the
    // altered text from the file.
    sqlite3_close(handle);

    const auto reader = TirelHistoryDatabase::openForReading(folder.file());
    ASSERT_TRUE(reader);
    // SQLite may trust the declared key order and skip sorting, so ORDER BY alone could return
    // these rows newest first.
    const auto rows = reader->rows(dayStart, dayStart + 86'400);
    // Four rows are stored, but 60 and 60.5 count as the same minute.
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t index = 0; index < rows.size(); ++index)
        EXPECT_EQ(rows[index].start, dayStart + static_cast<std::int64_t>(index) * 60) << index;
}

TEST(TirelHistoryFaults, AKillDuringWritesLosesNoCommittedMinuteAndLeavesTheFileIntact) {
    HistoryFolder folder;
    int pipe[2];
    ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipe[0]);
        // Opened after the fork because a SQLite connection must not be carried from one process
        // into another.
        auto database = TirelHistoryDatabase::openForWriting(folder.file(), now).database;
        for (std::int32_t index = 0; database; ++index) {
            auto row = minuteRow(dayStart + std::int64_t{index} * 60, index);
            row.topOf(TirelTopKind::memory) = {{index, 1, "writer", 1}};
            // _exit skips the exit handlers, buffers and destructors that the child inherited,
            // which belong to the test process.
            if (database->write(row) != TirelHistoryFault::none) ::_exit(2);
            // The index is sent only after its write has returned, so a number the parent receives
            // stands for a committed minute.
            if (::write(pipe[1], &index, sizeof index) != sizeof index) ::_exit(3);
        }
        ::_exit(1);
    }
    ::close(pipe[1]);
    // Starts at -1 so that `committed + 1` is the number of confirmed rows: 0 if nothing arrived,
    // 51 once index 50 has.
    std::int32_t committed = -1;
    std::int32_t index = 0;
    while (committed < 50 && ::read(pipe[0], &index, sizeof index) == sizeof index) committed = index;
    ::kill(child, SIGKILL);
    // Waiting for the child before the file is opened again ensures that its locks are gone.
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipe[0]);
    // A child that failed by itself exits with 1, 2 or 3; the kill is proven only if a signal
    // ended it.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << status;

    auto opening = TirelHistoryDatabase::openForWriting(folder.file(), now);
    ASSERT_TRUE(opening.database);
    EXPECT_FALSE(opening.movedAside); // it passed the integrity check
    // The writer can run ahead of the parent until the kill lands, so the range is wide: 30 days
    // hold 43,200 minutes.
    const auto rows = opening.database->rows(dayStart, dayStart + 86'400 * 30);
    ASSERT_GE(rows.size(), static_cast<std::size_t>(committed + 1));
    // Starts without holes show that the rows form an unbroken run from the first minute.
    for (std::size_t position = 0; position < rows.size(); ++position)
        EXPECT_EQ(rows[position].start, dayStart + static_cast<std::int64_t>(position) * 60);
}

// Runs `scenario` in a child with a mount namespace of its own, where it may mount a
// small file system over `folder`. The child's exit status: 0 passed, 77 no namespace
// here, anything else a failure it printed.
int inMountNamespace(const std::function<int()>& scenario) {
    const pid_t child = ::fork();
    if (child < 0) return 77;
    if (child == 0) {
        const bool root = ::geteuid() == 0;
        // Mounting needs privileges that an ordinary user gets only inside a new user namespace.
        // The kernel refuses to create one from a process with several threads, and a freshly
        // forked child has just one.
        if (::unshare(root ? CLONE_NEWNS : CLONE_NEWNS | CLONE_NEWUSER) != 0) ::_exit(77);
        // Mounts are often shared between namespaces; making the whole tree private keeps the
        // tmpfs from spreading back to the host.
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) ::_exit(77);
        ::_exit(scenario());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // 100 stands for a child that a signal ended, so a crash is not mistaken for a pass or a skip.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

// Returns 1 from the enclosing function, so it fits only where an int is returned. The do-while
// makes it a single statement, which keeps it correct after an if without braces.
#define CHILD_EXPECT(condition)                                                          \
    do {                                                                                 \
        if (!(condition)) {                                                              \
            std::fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #condition); \
            return 1;                                                                    \
        }                                                                                \
    } while (false)

struct Recording {
    explicit Recording(const std::string& path) : recorder(path, clock) {
        // Set before `configure`, so that a state reported as recording starts is not missed.
        recorder.stateChanged = [this](TirelRecorderState state) {
            std::lock_guard lock(mutex);
            last = state;
        };
        recorder.configure({});
    }
    // Records one sample in each of the next `count` minutes and writes them all.
    TirelRecorderState minutes(int count) {
        for (int index = 0; index < count; ++index) {
            // Both clocks advance by the same minute, so neighbouring rows count as one recording.
            clock.boot += 60;
            clock.wall += std::chrono::seconds(60);
            TirelSnapshot snapshot;
            snapshot.date = clock.wall;
            snapshot.cpu = 5;
            recorder.record(snapshot);
        }
        // Flushing writes the minute still being gathered and lets the reports arrive before
        // `last` is read. If this call caused no change, the state returned is the earlier one.
        recorder.flush();
        std::lock_guard lock(mutex);
        return last;
    }

    ScriptedClock clock;
    std::mutex mutex;
    TirelRecorderState last = TirelRecorderState::off;
    // Declared last, so it is built after the clock it is given and destroyed before the mutex and
    // state its callback uses.
    TirelHistoryRecorder recorder;
};

std::size_t storedRows(const std::string& path) {
    auto database = TirelHistoryDatabase::openForReading(path);
    // Half of the largest value leaves room for adding a span to the bound without overflow. A
    // missing database counts as no rows.
    return database ? database->rows(0, INT64_MAX / 2).size() : 0;
}

TEST(TirelHistoryFaults, AFullDiskPausesRecordingAndItResumesWithTheMinutesKeptMeanwhile) {
    HistoryFolder folder;
    const std::string mountPoint = (folder.root() / "small").string();
    std::filesystem::create_directories(mountPoint);
    const int status = inMountNamespace([&] {
        CHILD_EXPECT(::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=256k") == 0);
        const std::string path = mountPoint + "/state/history.sqlite3";
        Recording recording(path);
        CHILD_EXPECT(recording.minutes(3) == TirelRecorderState::recording);
        const std::string filler = mountPoint + "/filler";
        {
            std::ofstream out(filler, std::ios::binary);
            const std::string block(4096, 'f');
            // 1000 blocks would be about 4 MB, far beyond the 256 KiB mount, so the loop ends when
            // a write fails for lack of space.
            for (int index = 0; index < 1000 && out; ++index)
                out.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
        // Rows with top processes take space; a few minutes fill what is left.
        CHILD_EXPECT(recording.minutes(40) == TirelRecorderState::diskFull);
        std::filesystem::remove(filler);
        CHILD_EXPECT(recording.minutes(1) == TirelRecorderState::recording);
        // The 40 minutes that met the full disk are all there, so the recorder kept the unwritten
        // ones in memory and stored them once there was room.
        CHILD_EXPECT(storedRows(path) == 3 + 40 + 1);
        return 0;
    });
    if (status == 77) GTEST_SKIP() << "no mount namespace with a tmpfs of its own can be made here";
    EXPECT_EQ(status, 0);
}

TEST(TirelHistoryFaults, AReadOnlyFolderPausesRecordingUntilItCanBeWritten) {
    HistoryFolder folder;
    const std::string mountPoint = (folder.root() / "locked").string();
    std::filesystem::create_directories(mountPoint);
    const int status = inMountNamespace([&] {
        CHILD_EXPECT(::mount("tmpfs", mountPoint.c_str(), "tmpfs", MS_RDONLY, "size=1m") == 0);
        const std::string path = mountPoint + "/history.sqlite3";
        Recording recording(path);
        CHILD_EXPECT(recording.minutes(3) == TirelRecorderState::notWritable);
        // Remounting without MS_RDONLY makes the same file system writable while the recorder
        // keeps running.
        CHILD_EXPECT(::mount("tmpfs", mountPoint.c_str(), "tmpfs", MS_REMOUNT, "size=1m") == 0);
        CHILD_EXPECT(recording.minutes(1) == TirelRecorderState::recording);
        // Three minutes held back while the folder was locked, plus the one that followed.
        CHILD_EXPECT(storedRows(path) == 4);
        return 0;
    });
    if (status == 77) GTEST_SKIP() << "no mount namespace with a tmpfs of its own can be made here";
    EXPECT_EQ(status, 0);
}

} // namespace
} // namespace quarno
