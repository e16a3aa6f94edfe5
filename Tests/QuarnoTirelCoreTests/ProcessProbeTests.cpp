/*
 * Drives the process probe with scripted platform readings and checks the samples it builds from
 * them. CPU share and disk rates come from the difference between two samplings, so most tests
 * sample once without an interval to set the baselines and then again with one. The baselines and
 * the disk tracker are handed to every call and carry the state between them; a changed start, an
 * unreadable process or a failed listing must leave nothing old in them to compare with.
 */
#include "FakeTirelPlatform.h"
#include "IntervalCases.h"

#include "QuarnoTirelCore/ProcessProbe.h"

#include <gtest/gtest.h>

namespace quarno {
namespace {

using testing::FakeTirelPlatform;
using Ids = std::optional<std::vector<std::int32_t>>;

class ProcessProbeTest : public ::testing::Test {
protected:
    // Calls within one test build on each other, because they share the fixture's baselines and
    // tracker.
    std::vector<ProcessSample> sample(std::optional<double> elapsed) {
        return ProcessProbe::processSamples(platform, elapsed, baselines, tracker);
    }
    // The pointer leads into the given vector, so that vector has to outlive its use.
    const ProcessSample* find(const std::vector<ProcessSample>& samples, std::int32_t pid) {
        for (const auto& s : samples)
            if (s.id == pid) return &s;
        return nullptr;
    }

    FakeTirelPlatform platform;
    ProcessBaselines baselines;
    ProcessDiskIOTracker tracker;
};

TEST_F(ProcessProbeTest, FirstSampleHasNoRatesAndKeepsListingOrder) {
    // The ids 0 and -4 are not valid processes and must be dropped, while the rest keep this
    // unsorted order.
    platform.pids.then(Ids{{30, 0, 10, -4, 20}});
    for (std::int32_t pid : {30, 10, 20})
        platform.process[pid].then(
            FakeTirelPlatform::reading(1'000, 7, 8192u * static_cast<unsigned>(pid), "p", {{100, 200}}));
    const auto samples = sample(std::nullopt);
    ASSERT_EQ(samples.size(), 3u);
    EXPECT_EQ(samples[0].id, 30);
    EXPECT_EQ(samples[1].id, 10);
    EXPECT_EQ(samples[2].id, 20);
    for (const auto& s : samples) {
        EXPECT_FALSE(s.cpu);
        EXPECT_FALSE(s.diskReadBytesPerSecond);
        EXPECT_FALSE(s.diskWriteBytesPerSecond);
        EXPECT_EQ(s.memory, 8192u * static_cast<std::uint64_t>(s.id));
        EXPECT_EQ(s.start, 7u);
    }
    EXPECT_EQ(baselines.starts(), (std::map<std::int32_t, std::uint64_t>{{10, 7}, {20, 7}, {30, 7}}));
}

TEST_F(ProcessProbeTest, CPUShareAndDiskRatesOverTheInterval) {
    // Scripted once but sampled twice: the last scripted value is given again when no further one
    // follows.
    platform.pids.then(Ids{{5}});
    platform.process[5]
        .then(FakeTirelPlatform::reading(1'000'000'000, 42, 4096, "p", {{1'000, 2'000}}))
        .then(FakeTirelPlatform::reading(1'250'000'000, 42, 4096, "p", {{1'500, 2'000}}));
    sample(std::nullopt);
    const auto samples = sample(0.5);
    ASSERT_EQ(samples.size(), 1u);
    // 0.25 s of CPU time within 0.5 s is 50 percent. For the disk, 500 bytes read in 0.5 s make
    // 1,000 per second, and an unchanged write counter gives a rate of zero, not a missing one.
    EXPECT_DOUBLE_EQ(samples[0].cpu.value(), 50.0);
    EXPECT_EQ(samples[0].diskReadBytesPerSecond, 1'000.0);
    EXPECT_EQ(samples[0].diskWriteBytesPerSecond, 0.0);
}

TEST_F(ProcessProbeTest, ReusedPidStartsAFreshBaseline) {
    platform.pids.then(Ids{{9}});
    platform.process[9]
        .then(FakeTirelPlatform::reading(5'000'000'000, 1, 4096, "old", {{10, 10}}))
        .then(FakeTirelPlatform::reading(6'000'000'000, 2, 4096, "new", {{20, 20}}))
        .then(FakeTirelPlatform::reading(7'000'000'000, 2, 4096, "new", {{30, 30}}));
    sample(std::nullopt);
    // The start went from 1 to 2, so the higher counters belong to another process and give no
    // rates.
    const auto reused = sample(1.0);
    EXPECT_FALSE(reused[0].cpu);
    EXPECT_FALSE(reused[0].diskReadBytesPerSecond);
    // Now both readings have start 2: one more second of CPU time in one second is 100 percent,
    // and 30 - 20 gives 10 bytes per second.
    const auto later = sample(1.0);
    EXPECT_DOUBLE_EQ(later[0].cpu.value(), 100.0);
    EXPECT_EQ(later[0].diskReadBytesPerSecond, 10.0);
}

TEST_F(ProcessProbeTest, UnreadableProcessIsLeftOutOfListAndBaseline) {
    platform.pids.then(Ids{{1, 2}});
    platform.process[1].then(FakeTirelPlatform::reading(1'000, 1));
    platform.process[2].then(ProcessReading{}).then(FakeTirelPlatform::reading(2'000, 1));
    const auto first = sample(std::nullopt);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].id, 1);
    EXPECT_EQ(baselines.find(2), nullptr);
    const auto second = sample(1.0);
    ASSERT_NE(find(second, 2), nullptr);
    EXPECT_FALSE(find(second, 2)->cpu); // no baseline from the unreadable sample
    // Pid 1 shows the same CPU time again; a counter that stands still has a share, unlike one
    // that falls.
    EXPECT_TRUE(find(second, 1)->cpu);
}

TEST_F(ProcessProbeTest, CPUNeedsAValidIntervalAndARisingCounter) {
    // Each case has its own platform and baselines, so no interval is judged against a reading
    // left by the case before. The counter grows in all of them, which leaves the interval alone
    // to decide.
    for (const auto& c : testing::intervalCases()) {
        ProcessBaselines fresh;
        ProcessDiskIOTracker freshTracker;
        FakeTirelPlatform os;
        os.pids.then(Ids{{3}});
        os.process[3]
            .then(FakeTirelPlatform::reading(1'000'000'000, 1))
            .then(FakeTirelPlatform::reading(3'000'000'000, 1));
        ProcessProbe::processSamples(os, std::nullopt, fresh, freshTracker);
        const auto samples = ProcessProbe::processSamples(os, c.elapsed, fresh, freshTracker);
        EXPECT_EQ(samples[0].cpu.has_value(), c.valid) << testing::describe(c.elapsed);
    }
    platform.pids.then(Ids{{3}});
    // The interval is valid here, but the CPU time falls from 2,000 to 1,000.
    platform.process[3].then(FakeTirelPlatform::reading(2'000, 1)).then(FakeTirelPlatform::reading(1'000, 1));
    sample(std::nullopt);
    EXPECT_FALSE(sample(1.0)[0].cpu);
}

TEST_F(ProcessProbeTest, Names) {
    struct Case {
        std::int32_t pid;
        std::optional<std::string> raw;
        std::string expected;
    };
    // Only a missing name falls back to the pid; one that starts with a NUL byte stays empty. The
    // explicit lengths keep the bytes after the NUL, which a plain literal would lose.
    const std::vector<Case> cases = {
        {123, std::nullopt, "Process 123"},    {124, std::string("\0abc", 4), ""},
        {125, std::string("ab\0cd", 5), "ab"}, {126, "caf\xC3", "caf\xEF\xBF\xBD"}, // cut inside a UTF-8 sequence
        {127, "x) S 1 2", "x) S 1 2"},
    };
    std::vector<std::int32_t> pids;
    for (const auto& c : cases) {
        pids.push_back(c.pid);
        platform.process[c.pid].then(FakeTirelPlatform::reading(1, 1, 1, c.raw));
    }
    platform.pids.then(Ids{pids});
    const auto samples = sample(std::nullopt);
    ASSERT_EQ(samples.size(), cases.size());
    // Comparing by index relies on the samples coming in listing order.
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(samples[i].name, cases[i].expected) << cases[i].pid;
}

TEST_F(ProcessProbeTest, FailedOrEmptyListingClearsBothBaselines) {
    // The first value is a listing that failed, the second one that succeeded with no processes.
    for (const Ids& failure : {Ids{}, Ids{std::vector<std::int32_t>{}}}) {
        FakeTirelPlatform os;
        ProcessBaselines fresh;
        ProcessDiskIOTracker freshTracker;
        os.pids.then(Ids{{4}}).then(failure).then(Ids{{4}});
        os.process[4]
            .then(FakeTirelPlatform::reading(1'000, 1, 1, "p", {{0, 0}}))
            .then(FakeTirelPlatform::reading(2'000, 1, 1, "p", {{10, 10}}));
        ProcessProbe::processSamples(os, std::nullopt, fresh, freshTracker);
        EXPECT_TRUE(ProcessProbe::processSamples(os, 1.0, fresh, freshTracker).empty());
        EXPECT_TRUE(fresh.empty());
        const auto after = ProcessProbe::processSamples(os, 1.0, fresh, freshTracker);
        ASSERT_EQ(after.size(), 1u);
        // Had the baseline outlived the failed listing, the rise from 1,000 to 2,000 would have
        // given a share here.
        EXPECT_FALSE(after[0].cpu);
        EXPECT_FALSE(after[0].diskReadBytesPerSecond);
    }
}

} // namespace
} // namespace quarno
