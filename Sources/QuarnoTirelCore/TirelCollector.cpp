/*
 * Builds one snapshot per cycle from platform readings and the baselines of the cycle before.
 * Cycles, resets and the storing of background results run as tasks on executor_ and share their
 * state without a lock, so they depend on it running one task at a time. Some values are read on
 * longer schedules and served from caches in between. Battery health and per-process traffic come
 * from helpers in launched tasks that post their results back, so they appear in a later cycle;
 * flights_ counts those tasks for stop().
 */
#include "QuarnoTirelCore/TirelCollector.h"

#include "QuarnoFoundation/BackgroundPool.h"
#include "QuarnoFoundation/FailureLog.h"
#include "QuarnoFoundation/NumericCast.h"
#include "QuarnoTirelCore/ExtendedMetricReader.h"
#include "QuarnoTirelCore/NetworkDelta.h"
#include "QuarnoTirelCore/NetworkProbes.h"
#include "QuarnoTirelCore/PowerProbes.h"

#include <algorithm>
#include <set>

namespace quarno {
namespace {

// A schedule is due when it never ran, when the uptime went back, or when `interval` passed.
bool due(const std::optional<double>& last, double now, double interval) {
    return !last || now < *last || now - *last >= interval;
}

} // namespace

// The collector must be owned by a shared_ptr before its first task, as sample() and the
// background runs call shared_from_this() and weak_from_this().
std::shared_ptr<TirelCollector> TirelCollector::create(std::shared_ptr<TirelPlatform> platform,
                                                       std::shared_ptr<TirelHelperReadings> helpers, const Clock& clock,
                                                       TaskLauncher launch) {
    if (!launch) launch = [](std::function<void()> task) { BackgroundPool::shared().post(std::move(task)); };
    return std::shared_ptr<TirelCollector>(
        new TirelCollector(std::move(platform), std::move(helpers), clock, std::move(launch)));
}

TirelCollector::TirelCollector(std::shared_ptr<TirelPlatform> platform, std::shared_ptr<TirelHelperReadings> helpers,
                               const Clock& clock, TaskLauncher launch)
    : platform_(std::move(platform)), helpers_(std::move(helpers)), clock_(clock), launch_(std::move(launch)) {}

std::future<TirelSnapshot> TirelCollector::sample() {
    return executor_.submit([self = shared_from_this()] { return self->runCycle(); });
}

// The callback runs on executor_, so a slow one delays the next cycle.
void TirelCollector::sample(std::function<void(TirelSnapshot)> completion) {
    executor_.post([self = shared_from_this(), completion = std::move(completion)] { completion(self->runCycle()); });
}

std::future<void> TirelCollector::reset() {
    return executor_.submit([self = shared_from_this()] { self->resetBaselines(); });
}

void TirelCollector::stop(double timeout) {
    {
        std::unique_lock lock(flights_->mutex);
        // Set under the mutex that launchCounted() checks, so no further reading can start after
        // this. The wait releases the mutex, letting running tasks count themselves out, and gives
        // up after the timeout in seconds.
        flights_->stopped = true;
        flights_->landed.wait_for(lock, std::chrono::duration<double>(timeout),
                                  [this] { return flights_->running == 0; });
    }
    // A reading that ended before the stop may have queued its result: let it land too.
    executor_.submit([] {}).wait();
}

bool TirelCollector::stopped() const {
    std::lock_guard lock(flights_->mutex);
    return flights_->stopped;
}

void TirelCollector::launchCounted(std::function<void()> task) {
    {
        std::lock_guard lock(flights_->mutex);
        if (flights_->stopped) return;
        ++flights_->running;
    }
    launch_([flights = flights_, task = std::move(task)] {
        // An exception must not skip the count below, or stop() would wait for its full timeout.
        // The count drops after the task has posted its result, which is what lets stop() flush
        // that result with one empty task.
        try {
            task();
        } catch (...) {
            FailureLog::reportOnce("a background reading failed", FailureLog::currentExceptionText());
        }
        std::lock_guard lock(flights->mutex);
        --flights->running;
        flights->landed.notify_all();
    });
}

// Clears what later cycles would compute a difference from, and the traffic figures with it. The
// slow caches, their schedules and the transfer totals stay as they are.
void TirelCollector::resetBaselines() {
    previousVM_.reset();
    diskIOTracker_ = DiskIOTracker{};
    // Marks a traffic run still under way as outdated; completeNetwork() drops its result.
    ++networkGeneration_;
    processNetworkTime_.reset();
    processNetworkDate_.reset();
    cachedProcessNetwork_.reset();
    processNetworkTracker_ = ProcessNetworkTracker{};
    previousCPU_.reset();
    previousCores_ = HostProbes::CoreTicks{};
    previousNetwork_.clear();
    processDiskTracker_ = ProcessDiskIOTracker{};
    previousProcesses_.clear();
    previousTime_.reset();
}

TirelSnapshot TirelCollector::runCycle() {
    TirelPlatform& platform = *platform_;
    platform.beginCycle();
    const double now = clock_.uptime();

    std::optional<double> elapsed;
    if (previousTime_) {
        const double gap = now - *previousTime_;
        // After a pause of 75 seconds, or a clock that went back, elapsed stays empty and the
        // readings of this cycle become the new baselines.
        if (!(gap > 0) || gap > 60) // a NaN gap fails the first test
            resetBaselines();
        else elapsed = gap;
    }

    const auto cpu = HostProbes::cpuTicks(platform);
    std::optional<CPUCategoryTicks::Percentages> cpuShares;
    if (cpu && previousCPU_) cpuShares = cpu->percentages(*previousCPU_);

    auto cores = HostProbes::coreTicks(platform);
    auto perCore = cores.usage(previousCores_);
    previousCores_ = std::move(cores);

    auto counters = NetworkProbes::networkCounters(platform);
    transferTotals_.observe(counters);
    const auto networkRates = NetworkDelta::rates(counters, previousNetwork_, elapsed);

    // Also replaces previousProcesses_ with this cycle's baselines, which startTrafficRun() copies
    // later in the same cycle.
    auto processes = ProcessProbe::processSamples(platform, elapsed, previousProcesses_, processDiskTracker_);

    // Stored whether or not the reading worked: after a failed CPU reading the next cycle has no
    // share either.
    previousCPU_ = cpu;
    previousNetwork_ = counters;
    previousTime_ = now;

    const auto rootDisk = HostProbes::rootDisk(platform);
    const auto memory = HostProbes::memoryCategories(platform);

    TirelSnapshot snapshot;
    snapshot.date = clock_.now();
    const std::uint64_t physical = HostProbes::physicalMemory(platform);
    // Capped at the physical size: 5, 2 and 2 GiB on an 8 GiB machine give 8, not 9.
    if (memory)
        snapshot.memoryUsed =
            std::min(saturatingAdd(saturatingAdd(memory->active, memory->wired), memory->compressed), physical);
    snapshot.memoryTotal = physical;
    snapshot.pressure = HostProbes::pressure(platform);
    snapshot.diskTotal = rootDisk.totalBytes;
    snapshot.diskAvailable = rootDisk.availableBytes;
    snapshot.diskUsed = HostProbes::usedBytes(rootDisk);
    if (networkRates) {
        snapshot.receiveRate = networkRates->received;
        snapshot.sendRate = networkRates->sent;
    }
    snapshot.processes = std::move(processes);

    if (memory) {
        if (previousVM_ && elapsed) snapshot.vmRates = memory->transfers.rates(*previousVM_, elapsed);
        previousVM_ = memory->transfers;
    } else {
        // elapsed spans one cycle, so a baseline kept over a failed reading would put two cycles'
        // transfers over one cycle's time.
        previousVM_.reset();
    }

    snapshot.diskIO = diskIOTracker_.observe(ExtendedMetricReader::diskCounters(platform), elapsed);

    // The time is stored even when a reading came back empty, so a failure waits for the next
    // interval instead of being retried each cycle.
    if (due(extendedSampleTime_, now, extendedInterval)) {
        cachedVolumes_ = ExtendedMetricReader::volumes(platform);
        cachedWiFi_ = ExtendedMetricReader::wifi(platform);
        cachedTopology_ = ExtendedMetricReader::cpuTopology(platform);
        extendedSampleTime_ = now;
    }
    snapshot.volumes = cachedVolumes_;
    snapshot.wifi = cachedWiFi_;
    snapshot.cpuTopology = cachedTopology_;

    if (cpuShares) {
        snapshot.cpuUser = cpuShares->user;
        snapshot.cpuSystem = cpuShares->system;
        snapshot.cpu = cpuShares->user + cpuShares->system;
    }
    snapshot.cpuPerCore = std::move(perCore);
    snapshot.loadAverages = HostProbes::loadAverages(platform);
    snapshot.uptime = HostProbes::uptime(platform, clock_);
    if (memory) {
        snapshot.memoryActive = memory->active;
        snapshot.memoryWired = memory->wired;
        snapshot.memoryCompressed = memory->compressed;
        snapshot.memoryFree = memory->free;
    }
    if (const auto swap = HostProbes::swap(platform)) {
        snapshot.swapUsed = swap->used;
        snapshot.swapTotal = swap->total;
    }

    std::set<std::string> interfaces;
    for (const auto& [name, value] : counters) {
        snapshot.networkInterfaces.push_back(name); // the map is already in ascending order
        interfaces.insert(interfaces.end(), name);
    }
    snapshot.networkAddresses = NetworkProbes::networkAddresses(platform, interfaces);

    auto power = PowerProbes::powerSnapshot(platform);
    snapshot.battery = power.battery;
    snapshot.powerSource = std::move(power.source);

    if (due(registrySampleTime_, now, registryInterval)) {
        cachedGPUs_ = PowerProbes::gpuSamples(platform);
        cachedCycles_ = PowerProbes::batteryCycles(platform);
        registrySampleTime_ = now;
    }
    snapshot.gpus = cachedGPUs_;

    if (snapshot.battery) {
        snapshot.batteryCycleCount = cachedCycles_;
        // The value stored before this cycle: a run started now shows up in a later one.
        snapshot.batteryHealth = cachedHealth_;
        // The in-flight flag matters when a run takes longer than its interval: without it a
        // second one would start beside it.
        if (!healthInFlight_ && due(healthSampleTime_, now, healthInterval)) startHealthRun(now);
    }

    // resetBaselines() clears the time, so traffic is due at once after a reset unless a run is
    // still under way.
    if (!networkInFlight_ && due(processNetworkTime_, now, trafficInterval)) startTrafficRun(now);
    snapshot.processNetwork = cachedProcessNetwork_;
    snapshot.processNetworkSampledAt = processNetworkDate_;

    snapshot.lowPowerMode = HostProbes::lowPowerMode(platform);
    snapshot.thermalState = HostProbes::thermalState(platform);
    if (!counters.empty()) {
        snapshot.receivedSinceLaunch = transferTotals_.received;
        snapshot.sentSinceLaunch = transferTotals_.sent;
    }
    return snapshot;
}

void TirelCollector::startHealthRun(double now) {
    healthInFlight_ = true;
    healthSampleTime_ = now;
    // The weak pointer keeps a long reading from holding the collector alive. The clock is used
    // before that pointer is locked, so it must outlive the run by itself.
    launchCounted([weak = weak_from_this(), helpers = helpers_, clock = &clock_] {
        std::optional<BatteryHealthSample> result;
        try {
            result = helpers->batteryHealth();
        } catch (...) { // an absent reading, like any other failure to read
            FailureLog::reportOnce("the battery-health reading failed", FailureLog::currentExceptionText());
        }
        if (result) result->sampledAt = clock->now();
        if (auto self = weak.lock(); self && !self->stopped())
            self->executor_.post(
                [self, result = std::move(result)]() mutable { self->completeHealth(std::move(result)); });
    });
}

void TirelCollector::completeHealth(std::optional<BatteryHealthSample> result) {
    // A failed run clears the former value instead of keeping it.
    cachedHealth_ = std::move(result);
    healthInFlight_ = false;
}

void TirelCollector::startTrafficRun(double now) {
    processNetworkTime_ = now;
    networkInFlight_ = true;
    // Copied, because later cycles may replace previousProcesses_ while the task runs. The entries
    // ascend by pid, so the end hint is right.
    std::map<std::int32_t, std::uint64_t> starts;
    for (const auto& [pid, baseline] : previousProcesses_.entries())
        starts.emplace_hint(starts.end(), pid, baseline.start);

    launchCounted(
        [weak = weak_from_this(), helpers = helpers_, starts = std::move(starts), generation = networkGeneration_] {
            std::optional<std::vector<ProcessNetworkCounter>> counters;
            // Only rows whose process still has the start it had at the sample count, so an
            // ended process or a reused pid cannot take over another one's baseline.
            std::map<std::int32_t, std::uint64_t> confirmed;
            try {
                counters = helpers->processTraffic();
                if (counters && !starts.empty())
                    for (const auto& row : *counters) {
                        const auto carried = starts.find(row.pid);
                        if (carried == starts.end()) continue;
                        // If pid 412 was sampled with start 1000 and now has 2000, its counter row
                        // stays but its start is not confirmed.
                        if (const auto start = helpers->processStart(row.pid); start && *start == carried->second)
                            confirmed[row.pid] = *start;
                    }
            } catch (...) { // an absent reading, like any other failure to read
                FailureLog::reportOnce("the per-process traffic reading failed", FailureLog::currentExceptionText());
                // A throw halfway through the rows must not leave a partial result; both are
                // emptied and the run counts as failed.
                counters.reset();
                confirmed.clear();
            }
            if (auto self = weak.lock(); self && !self->stopped())
                self->executor_.post(
                    [self, counters = std::move(counters), confirmed = std::move(confirmed), generation]() mutable {
                        self->completeNetwork(std::move(counters), std::move(confirmed), generation);
                    });
        });
}

void TirelCollector::completeNetwork(std::optional<std::vector<ProcessNetworkCounter>> counters,
                                     std::map<std::int32_t, std::uint64_t> starts, std::int64_t generation) {
    // Cleared before the generation test: an outdated result must still allow the next run.
    networkInFlight_ = false;
    if (generation != networkGeneration_) return;
    if (!counters) {
        // The tracker goes with the cached figures, so the next good reading starts from an empty
        // one.
        processNetworkTracker_ = ProcessNetworkTracker{};
        cachedProcessNetwork_.reset();
        processNetworkDate_.reset();
        return;
    }
    // Both times are those of storing the result, not of starting the run: uptime for the tracker,
    // wall time for the snapshot.
    cachedProcessNetwork_ = processNetworkTracker_.observe(*counters, starts, clock_.uptime());
    processNetworkDate_ = clock_.now();
}

} // namespace quarno
