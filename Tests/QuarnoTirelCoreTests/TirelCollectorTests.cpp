#include "FakeTirelPlatform.h"
#include "QuarnoTirelCore/TirelCollector.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <cmath>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace quarno {
namespace {

using testing::FakeClock;
using testing::FakeTirelPlatform;

// Background tasks wait here until the test runs them.
struct ManualLauncher {
    std::deque<std::function<void()>> pending;

    TaskLauncher launcher() {
        return [this](std::function<void()> task) { pending.push_back(std::move(task)); };
    }
    void runNext() {
        if (pending.empty()) {
            ADD_FAILURE() << "no background task was started";
            return;
        }
        auto task = std::move(pending.front());
        pending.pop_front();
        task();
    }
};

// Helper-tool readings answered from scripts, one answer per run.
struct FakeHelpers final : TirelHelperReadings {
    std::deque<std::optional<BatteryHealthSample>> health;
    std::deque<std::optional<std::vector<ProcessNetworkCounter>>> traffic;
    std::map<std::int32_t, std::uint64_t> starts;
    int healthRuns = 0;
    int trafficRuns = 0;
    bool readingsThrow = false; // as a directory walk that fails halfway does

    std::optional<BatteryHealthSample> batteryHealth() override {
        ++healthRuns;
        if (readingsThrow) throw std::runtime_error("no such directory");
        if (health.empty()) return std::nullopt;
        auto next = health.front();
        health.pop_front();
        return next;
    }
    std::optional<std::vector<ProcessNetworkCounter>> processTraffic() override {
        ++trafficRuns;
        if (readingsThrow) throw std::runtime_error("no such directory");
        if (traffic.empty()) return std::nullopt;
        auto next = traffic.front();
        traffic.pop_front();
        return next;
    }
    std::optional<std::uint64_t> processStart(std::int32_t pid) override {
        const auto found = starts.find(pid);
        return found == starts.end() ? std::nullopt : std::optional(found->second);
    }
};

constexpr std::uint64_t gib = 1ULL << 30;

// Reading `k` of a steadily busy machine: every counter grows by a fixed step per reading.
void scriptReading(FakeTirelPlatform& p, std::uint64_t k) {
    p.hostTicks.then(CPUTickCounts{10 * k, 5 * k, 85 * k, 0});
    p.processors.then(ProcessorTicks{2, {10 * k, 5 * k, 85 * k, 0, 20 * k, 0, 80 * k, 0}, {0, 1}});
    p.vm.then(VMStatistics{gib, gib / 2, 0, 4 * gib, 10 * k, 0, 0, 0, 4096});
    p.interfaces.then({InterfaceStatistics{"eth0", true, false, true, 1000 * k, 500 * k}});
    BlockStorageDevice disk;
    disk.characteristics = StorageInterconnect{std::string("PCI-Express"), std::string("Internal")};
    disk.id = 1;
    disk.statistics = DiskStatistics{std::uint64_t{4096 * k}, std::uint64_t{0}};
    disk.wholeDiskName = "vda";
    p.disks.then(std::vector{disk});
    p.process[100].then(FakeTirelPlatform::reading(k * 500'000'000, 7));
}

std::optional<PowerSources> onBattery() {
    PowerSourceDescription battery;
    battery.type = std::string("InternalBattery");
    battery.isPresent = true;
    battery.currentCapacity = std::uint64_t{80};
    battery.maxCapacity = std::uint64_t{100};
    return PowerSources{std::string("Battery Power"), {battery}};
}

class CollectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform->physical.then(16 * gib);
        platform->pids.then(std::vector<std::int32_t>{100});
        platform->cycles.then(std::vector{BatteryCycleReport{std::uint64_t{42}}});
    }

    // Scripts one reading per gap, then moves the clock by each gap and samples.
    std::vector<TirelSnapshot> sampleAfter(const std::vector<double>& gaps) {
        platform->hostTicks.clear();
        platform->processors.clear();
        platform->vm.clear();
        platform->interfaces.clear();
        platform->disks.clear();
        platform->process[100].clear();
        for (std::size_t i = 0; i < gaps.size(); ++i) scriptReading(*platform, next++);
        std::vector<TirelSnapshot> snapshots;
        for (const double gap : gaps) {
            clock.advance(gap);
            snapshots.push_back(collector->sample().get());
            settle();
        }
        return snapshots;
    }
    TirelSnapshot sampleAfter(double gap) { return sampleAfter(std::vector{gap}).front(); }

    // Waits until every result handed to the collector so far is stored.
    void settle() {
        collector->executor().submit([] {}).get();
    }

    // Runs the oldest background task and waits until its result is stored.
    void finishRun() {
        tasks.runNext();
        settle();
    }

    std::shared_ptr<FakeTirelPlatform> platform = std::make_shared<FakeTirelPlatform>();
    std::shared_ptr<FakeHelpers> helpers = std::make_shared<FakeHelpers>();
    FakeClock clock;
    ManualLauncher tasks;
    std::shared_ptr<TirelCollector> collector = TirelCollector::create(platform, helpers, clock, tasks.launcher());
    std::uint64_t next = 1;
};

TEST_F(CollectorTest, RatesNeedAValidGapSinceThePreviousSample) {
    struct Case {
        double gap;
        bool rates;
    };
    // The first entry is the first sample; a bad gap resets, and the sample after it has
    // rates again.
    const std::vector<Case> cases = {{0, false}, {0.5, true}, {61, false}, {2, true},     {0, false},
                                     {1, true},  {-3, false}, {60, true},  {60.5, false}, {5, true}};
    std::vector<double> gaps;
    for (const auto& c : cases) gaps.push_back(c.gap);
    const auto snapshots = sampleAfter(gaps);

    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("sample " + std::to_string(i) + " after " + std::to_string(cases[i].gap) + " s");
        const auto& s = snapshots[i];
        // Levels are there whatever the gap.
        EXPECT_EQ(s.memoryUsed, gib + gib / 2);
        EXPECT_EQ(s.memoryTotal, 16 * gib);
        ASSERT_EQ(s.processes.size(), 1u);
        EXPECT_EQ(s.receivedSinceLaunch.has_value(), true);
        if (!cases[i].rates) {
            EXPECT_FALSE(s.receiveRate);
            EXPECT_FALSE(s.cpu);
            EXPECT_FALSE(s.vmRates);
            EXPECT_FALSE(s.processes[0].cpu);
            ASSERT_EQ(s.diskIO.size(), 1u);
            EXPECT_FALSE(s.diskIO[0].readBytesPerSecond);
            EXPECT_EQ(s.cpuPerCore, (std::vector<std::optional<double>>{std::nullopt, std::nullopt}));
            continue;
        }
        const double gap = cases[i].gap;
        EXPECT_DOUBLE_EQ(s.receiveRate.value_or(-1), 1000 / gap);
        EXPECT_DOUBLE_EQ(s.sendRate.value_or(-1), 500 / gap);
        EXPECT_DOUBLE_EQ(s.cpuUser.value_or(-1), 10);
        EXPECT_DOUBLE_EQ(s.cpuSystem.value_or(-1), 5);
        EXPECT_DOUBLE_EQ(s.cpu.value_or(-1), 15);
        EXPECT_EQ(s.cpuPerCore, (std::vector<std::optional<double>>{15.0, 20.0}));
        EXPECT_DOUBLE_EQ(s.vmRates.value_or(VMTransferRates{}).pageInBytesPerSecond, 10 * 4096 / gap);
        EXPECT_DOUBLE_EQ(s.processes[0].cpu.value_or(-1), 50 / gap);
        EXPECT_DOUBLE_EQ(s.diskIO[0].readBytesPerSecond.value_or(-1), 4096 / gap);
    }
}

TEST_F(CollectorTest, AWallClockChangeMovesTheDatesButNotTheGapRule) {
    platform->boot.then(1'799'999'000.0);
    auto s = sampleAfter(0);
    EXPECT_EQ(s.uptime, 1000.0);
    clock.wallClock += std::chrono::hours(24);
    s = sampleAfter(2);
    EXPECT_EQ(s.date, clock.now());
    EXPECT_EQ(s.uptime, 1000.0 + 2 + 24 * 3600);
    EXPECT_DOUBLE_EQ(s.receiveRate.value_or(-1), 500);
}

TEST_F(CollectorTest, SinceLaunchTotalsSurviveResets) {
    sampleAfter({0, 1, 61, 1}); // four readings, 1000 bytes apart, one reset between
    collector->reset().get();
    const auto s = sampleAfter(1);
    EXPECT_FALSE(s.receiveRate);
    EXPECT_EQ(s.receivedSinceLaunch, 4000u);
    EXPECT_EQ(s.sentSinceLaunch, 2000u);
}

TEST_F(CollectorTest, SlowReadingsAreCachedForTenSeconds) {
    const auto reads = [&](const char* name) { return std::count(platform->log.begin(), platform->log.end(), name); };
    struct Step {
        double gap;
        long reads; // of each slow reading, so far
    };
    // The first sample reads them all; then every 10 s of uptime, or when the uptime went back.
    const std::vector<Step> steps = {{0, 1}, {2, 1}, {7.75, 1}, {0.25, 2}, {9.75, 2}, {0.25, 3}, {-1, 4}, {1, 4}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.gap);
        sampleAfter(step.gap);
        for (const char* name :
             {"mountedVolumes", "wirelessInterfaces", "performanceLevels", "gpus", "batteryCycleReports"})
            EXPECT_EQ(reads(name), step.reads) << name;
    }
}

TEST_F(CollectorTest, FirstCycleStartsBothRunsWithABattery) {
    platform->power.then(onBattery());
    const auto s = sampleAfter(0);
    EXPECT_EQ(s.batteryCycleCount, 42);
    EXPECT_EQ(tasks.pending.size(), 2u);
    while (!tasks.pending.empty()) finishRun();
    EXPECT_EQ(helpers->healthRuns, 1);
    EXPECT_EQ(helpers->trafficRuns, 1);
}

TEST_F(CollectorTest, WithoutABatteryNoHealthRunEverStarts) {
    // One sample every 10 s for 20 minutes; the cycle count is read but never shown.
    std::vector<double> gaps(121, 10.0);
    gaps[0] = 0;
    for (const auto& s : sampleAfter(gaps)) {
        EXPECT_FALSE(s.battery);
        EXPECT_FALSE(s.batteryCycleCount);
        EXPECT_FALSE(s.batteryHealth);
        while (!tasks.pending.empty()) finishRun();
    }
    EXPECT_EQ(helpers->healthRuns, 0);
    EXPECT_EQ(std::count(platform->log.begin(), platform->log.end(), "batteryCycleReports"), 121);
}

TEST_F(CollectorTest, BatteryHealthIsTheValueStoredBeforeTheCycle) {
    platform->power.then(onBattery());
    // Runs start at once, inside the cycle, so a run's result is stored before the
    // snapshot is handed out; it must still show only in the next one.
    collector = TirelCollector::create(platform, helpers, clock, [](std::function<void()> task) { task(); });
    BatteryHealthSample first{87.0, std::string("Good"), {}};
    BatteryHealthSample second{86.0, std::string("Fair"), {}};
    helpers->health = {first, second};

    auto s = sampleAfter(0);
    EXPECT_FALSE(s.batteryHealth);
    const auto firstDate = clock.now();
    s = sampleAfter(1);
    ASSERT_TRUE(s.batteryHealth);
    EXPECT_EQ(s.batteryHealth->maximumCapacity, 87.0);
    EXPECT_EQ(s.batteryHealth->sampledAt, firstDate); // stamped when the run returned

    for (int i = 0; i < 10; ++i) s = sampleAfter(29.75); // 298.5 s after the first run
    EXPECT_EQ(helpers->healthRuns, 1);
    s = sampleAfter(1.5); // 300 s: a second run, whose result shows one cycle later
    EXPECT_EQ(helpers->healthRuns, 2);
    EXPECT_EQ(s.batteryHealth->maximumCapacity, 87.0);
    s = sampleAfter(1);
    EXPECT_EQ(s.batteryHealth->maximumCapacity, 86.0);
}

TEST_F(CollectorTest, OneHealthRunAtATimeAndAFailureReplacesTheValue) {
    platform->power.then(onBattery());
    helpers->health = {BatteryHealthSample{90.0, std::nullopt, {}}, std::nullopt};
    sampleAfter(0);
    ASSERT_EQ(tasks.pending.size(), 2u);
    finishRun(); // health
    finishRun(); // traffic
    auto s = sampleAfter(1);
    EXPECT_EQ(s.batteryHealth->maximumCapacity, 90.0);

    s = sampleAfter(300); // a reset (gap over 60 s) keeps the health and its schedule
    EXPECT_EQ(s.batteryHealth->maximumCapacity, 90.0);
    ASSERT_EQ(helpers->healthRuns, 1);
    EXPECT_EQ(tasks.pending.size(), 2u);          // health and traffic
    for (int i = 0; i < 4; ++i) sampleAfter(301); // both still under way: no second runs
    EXPECT_EQ(tasks.pending.size(), 2u);
    while (!tasks.pending.empty()) finishRun();
    EXPECT_EQ(helpers->healthRuns, 2);
    s = sampleAfter(1);
    EXPECT_FALSE(s.batteryHealth);
}

ProcessNetworkCounter row(std::int32_t pid, std::uint64_t received, std::uint64_t sent) {
    return {pid, "proc", {received, sent}};
}

TEST_F(CollectorTest, ProcessTrafficNeedsTwoSuccessfulRuns) {
    helpers->starts = {{100, 7}, {300, 8}}; // 300 is not a process the sampler saw
    helpers->traffic = {std::vector{row(100, 1000, 0), row(300, 0, 0)},
                        std::vector{row(100, 2000, 500), row(300, 100, 100)}, std::nullopt};

    auto s = sampleAfter(0);
    ASSERT_EQ(tasks.pending.size(), 1u);
    const auto firstDate = clock.now();
    finishRun();
    s = sampleAfter(2);
    EXPECT_FALSE(s.processNetwork); // only a baseline so far
    EXPECT_EQ(s.processNetworkSampledAt, firstDate);
    EXPECT_TRUE(tasks.pending.empty()); // due again 5 s after the start

    s = sampleAfter(3);
    ASSERT_EQ(tasks.pending.size(), 1u);
    finishRun();
    s = sampleAfter(1);
    ASSERT_TRUE(s.processNetwork);
    ASSERT_EQ(s.processNetwork->size(), 1u);
    EXPECT_EQ((*s.processNetwork)[0].id, 100);
    EXPECT_DOUBLE_EQ((*s.processNetwork)[0].receiveRate, 1000 / 5.0); // between the two results
    EXPECT_DOUBLE_EQ((*s.processNetwork)[0].sendRate, 500 / 5.0);

    s = sampleAfter(4);
    finishRun(); // the tool failed: the traffic and its baseline go
    s = sampleAfter(1);
    EXPECT_FALSE(s.processNetwork);
    EXPECT_FALSE(s.processNetworkSampledAt);
}

TEST_F(CollectorTest, AProcessWhosePidWasReusedGetsNoTrafficRate) {
    helpers->starts = {{100, 9}}; // the process now running as 100 is not the one sampled
    helpers->traffic = {std::vector{row(100, 0, 0)}, std::vector{row(100, 1000, 0)}};
    sampleAfter(0);
    finishRun();
    sampleAfter(5);
    finishRun();
    const auto s = sampleAfter(1);
    ASSERT_TRUE(s.processNetwork);
    EXPECT_TRUE(s.processNetwork->empty());
}

TEST_F(CollectorTest, AResetDropsTheTrafficRunUnderWay) {
    helpers->starts = {{100, 7}};
    helpers->traffic = {std::vector{row(100, 0, 0)}, std::vector{row(100, 1000, 0)}, std::vector{row(100, 3000, 0)}};
    sampleAfter(0);
    finishRun();
    sampleAfter(5); // second run started
    ASSERT_EQ(tasks.pending.size(), 1u);
    auto s = sampleAfter(1);
    EXPECT_TRUE(s.processNetworkSampledAt);
    collector->reset().get();
    EXPECT_EQ(tasks.pending.size(), 1u);
    s = sampleAfter(1); // still under way: no new run, the old result is gone
    EXPECT_EQ(tasks.pending.size(), 1u);
    EXPECT_FALSE(s.processNetworkSampledAt);
    finishRun();

    s = sampleAfter(1); // the dropped result is not stored; a new run starts at once
    EXPECT_FALSE(s.processNetwork);
    EXPECT_FALSE(s.processNetworkSampledAt);
    EXPECT_EQ(tasks.pending.size(), 1u);
    EXPECT_EQ(helpers->trafficRuns, 2);
    finishRun();
    s = sampleAfter(1);
    EXPECT_FALSE(s.processNetwork); // a fresh baseline after the reset
    EXPECT_TRUE(s.processNetworkSampledAt);
}

TEST_F(CollectorTest, ACompletionGetsTheSnapshotOnTheCollectorsExecutor) {
    scriptReading(*platform, 1);
    std::promise<bool> onExecutor;
    collector->sample([&](TirelSnapshot snapshot) {
        onExecutor.set_value(collector->executor().isCurrent() && snapshot.memoryTotal == 16 * gib);
    });
    EXPECT_TRUE(onExecutor.get_future().get());
}

TEST_F(CollectorTest, ARunThatOutlivesTheCollectorFindsNothing) {
    helpers->traffic = {std::vector{row(100, 0, 0)}};
    sampleAfter(0);
    std::weak_ptr<TirelCollector> weak = collector;
    collector.reset();
    // The executor lets go of its finished job a moment after handing out the result.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!weak.expired() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ASSERT_TRUE(weak.expired());
    tasks.runNext();
    EXPECT_EQ(helpers->trafficRuns, 1);
}

TEST_F(CollectorTest, ReadingsThatThrowAreAbsent) {
    platform->power.then(onBattery());
    helpers->starts = {{100, 7}};
    helpers->health = {BatteryHealthSample{90.0, std::string("Good"), {}}};
    helpers->traffic = {std::vector{row(100, 0, 0)}};
    sampleAfter(0);
    finishRun();
    finishRun();
    auto s = sampleAfter(1);
    EXPECT_TRUE(s.batteryHealth);
    EXPECT_TRUE(s.processNetworkSampledAt);

    helpers->readingsThrow = true;
    clock.advance(300);
    collector->reset().get();
    s = sampleAfter(1);
    ASSERT_EQ(tasks.pending.size(), 2u);
    finishRun();
    finishRun();
    s = sampleAfter(1);
    EXPECT_FALSE(s.batteryHealth);
    EXPECT_FALSE(s.processNetworkSampledAt);
    EXPECT_EQ(helpers->healthRuns, 2);
    EXPECT_EQ(helpers->trafficRuns, 2);
}

TEST_F(CollectorTest, StopWaitsForTheRunsUnderWayDropsTheirResultsAndStartsNoMore) {
    helpers->traffic = {std::vector{row(100, 0, 0)}, std::vector{row(100, 0, 0)}};
    sampleAfter(0);
    ASSERT_EQ(tasks.pending.size(), 1u);
    auto stopping = std::async(std::launch::async, [&] { collector->stop(); });
    EXPECT_EQ(stopping.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    tasks.runNext();
    stopping.get();
    EXPECT_EQ(helpers->trafficRuns, 1);

    const auto s = sampleAfter(5);
    EXPECT_FALSE(s.processNetworkSampledAt);
    EXPECT_TRUE(tasks.pending.empty());
}

} // namespace
} // namespace quarno
