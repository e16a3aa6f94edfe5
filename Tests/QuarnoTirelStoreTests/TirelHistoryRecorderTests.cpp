/*
 * Runs the recorder from incoming samples to rows in the file and reads them back through the
 * history reader. Samples carry their own dates, while the scripted clock supplies the boot time,
 * so a test can pass minutes without waiting. `flush` is the meeting point: after it, pending
 * rows, state reports and callbacks can be checked. The last test leaves it out and relies on the
 * recorder's destruction to store what it has gathered.
 */
#include "QuarnoTirelStore/TirelHistoryReader.h"
#include "QuarnoTirelStore/TirelHistoryRecorder.h"

#include "StoreFixtures.h"

#include <gtest/gtest.h>

#include <mutex>

namespace quarno {
namespace {

using testing::dayStart;
using testing::HistoryFolder;
using testing::ScriptedClock;

TirelSnapshot snapshotAt(std::int64_t second, double cpu) {
    TirelSnapshot snapshot;
    snapshot.date = std::chrono::system_clock::time_point(std::chrono::seconds(second));
    snapshot.cpu = cpu;
    return snapshot;
}

// States the recorder reported, read after `flush()`.
struct StateLog {
    std::mutex mutex;
    std::vector<TirelRecorderState> states;
    // Attached before `configure`, so that the first state is part of the log.
    void attach(TirelHistoryRecorder& recorder) {
        recorder.stateChanged = [this](TirelRecorderState state) {
            std::lock_guard lock(mutex);
            states.push_back(state);
        };
    }
};

TEST(TirelHistoryRecorder, WritesEachClosedMinuteAndTheGatheredOneWhenItStops) {
    HistoryFolder folder;
    ScriptedClock clock;
    clock.wall = std::chrono::system_clock::time_point(std::chrono::seconds(dayStart + 200));
    StateLog log;
    std::vector<std::int64_t> written;
    {
        TirelHistoryRecorder recorder(folder.file(), clock);
        log.attach(recorder);
        recorder.rowWritten = [&](std::int64_t start) { written.push_back(start); };
        recorder.configure({});
        // Thirty samples five seconds apart: twelve each in the first two minutes and six in the
        // third, which is still open when the loop ends.
        for (int second = 0; second < 150; second += 5) {
            clock.boot += 5;
            recorder.record(snapshotAt(dayStart + second, second < 60 ? 10 : 20));
        }
        // The first two minutes were closed by a sample of the next one; the third is written
        // because of this call.
        recorder.flush();
        EXPECT_EQ(written, (std::vector<std::int64_t>{dayStart, dayStart + 60, dayStart + 120}));
    }
    // Three successful writes produce a single report, since a state is announced when it changes
    // and not for each row.
    EXPECT_EQ(log.states, std::vector<TirelRecorderState>{TirelRecorderState::recording});
    TirelHistoryReader reader(folder.file());
    const auto rows = reader.rowsNow(dayStart, dayStart + 3600);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][TirelMetric::cpu].average, 10);
    EXPECT_EQ(rows[1][TirelMetric::cpu].average, 20);
    EXPECT_EQ(rows[2].samples, 6);
    EXPECT_TRUE(TirelHistoryRows::continuous(rows[0], rows[1]));
}

TEST(TirelHistoryRecorder, RecordsNothingWhileSwitchedOffAndClearEmptiesTheFile) {
    HistoryFolder folder;
    ScriptedClock clock;
    TirelHistoryRecorder recorder(folder.file(), clock);
    StateLog log;
    log.attach(recorder);
    recorder.configure({});
    recorder.record(snapshotAt(dayStart, 10));
    // Closes minute 0, which becomes the one row expected below. The minute begun here is still
    // being gathered when recording is switched off, and it is not stored.
    recorder.record(snapshotAt(dayStart + 60, 10));
    recorder.configure({.enabled = false});
    recorder.record(snapshotAt(dayStart + 120, 10));
    recorder.record(snapshotAt(dayStart + 180, 10));
    recorder.flush();
    TirelHistoryReader reader(folder.file());
    EXPECT_EQ(reader.rowsNow(dayStart, dayStart + 3600).size(), 1u);

    recorder.configure({});
    bool cleared = false;
    recorder.clear([&](bool done) { cleared = done; });
    // Waits for the clearing to finish, so that `cleared` has its final value.
    recorder.flush();
    EXPECT_TRUE(cleared);
    EXPECT_TRUE(reader.rowsNow(dayStart, dayStart + 3600).empty());
    // Clearing the file is not a change of state and adds no entry.
    EXPECT_EQ(log.states, (std::vector<TirelRecorderState>{TirelRecorderState::recording, TirelRecorderState::off,
                                                           TirelRecorderState::recording}));
}

TEST(TirelHistoryRecorder, ReadsChartSamplesWithAGapWhereTheAppDidNotRun) {
    HistoryFolder folder;
    ScriptedClock clock;
    for (int run = 0; run < 2; ++run) {
        // A new recorder per run stands for the app starting again. Its destruction at the end of
        // the loop body writes the open second minute.
        TirelHistoryRecorder recorder(folder.file(), clock);
        recorder.configure({});
        for (int second = 0; second < 120; second += 10) {
            clock.boot += 10;
            recorder.record(snapshotAt(dayStart + run * 600 + second, 10.0 + run));
        }
        // 120 seconds of samples plus 480 make 600, the same step as the sample dates. The boot
        // clock therefore agrees with the wall clock, and the gap comes from the missing minutes.
        clock.boot += 480;
    }
    TirelHistoryReader reader(folder.file());
    std::promise<std::shared_ptr<const std::vector<TirelSnapshot>>> promise;
    reader.samples(dayStart, dayStart + 3600, 1000, [&](auto samples) { promise.set_value(std::move(samples)); });
    // The samples arrive through a callback, so the test blocks here until they have been handed
    // over.
    const auto samples = promise.get_future().get();
    std::vector<std::optional<double>> cpu;
    for (const auto& sample : *samples) cpu.push_back(sample.cpu);
    // Two minutes of each run, with one empty sample between them where the app was not running.
    EXPECT_EQ(cpu, (std::vector<std::optional<double>>{10, 10, std::nullopt, 11, 11}));
}

} // namespace
} // namespace quarno
