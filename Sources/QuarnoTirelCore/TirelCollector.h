#pragma once

#include "QuarnoFoundation/Clock.h"
#include "QuarnoFoundation/SerialExecutor.h"
#include "QuarnoTirelCore/BatteryHealthSample.h"
#include "QuarnoTirelCore/CPUCategoryTicks.h"
#include "QuarnoTirelCore/CPUClusterSample.h"
#include "QuarnoTirelCore/DiskIOTracker.h"
#include "QuarnoTirelCore/GPUSample.h"
#include "QuarnoTirelCore/HostProbes.h"
#include "QuarnoTirelCore/NetworkCounters.h"
#include "QuarnoTirelCore/NetworkTransferTotals.h"
#include "QuarnoTirelCore/Platform/TirelHelperReadings.h"
#include "QuarnoTirelCore/Platform/TirelPlatform.h"
#include "QuarnoTirelCore/ProcessDiskIOTracker.h"
#include "QuarnoTirelCore/ProcessNetworkTracker.h"
#include "QuarnoTirelCore/ProcessProbe.h"
#include "QuarnoTirelCore/TirelSnapshot.h"
#include "QuarnoTirelCore/VMTransferCounters.h"
#include "QuarnoTirelCore/VolumeSample.h"
#include "QuarnoTirelCore/WiFiSample.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace quarno {

// Runs a detached task somewhere off the collector's executor; it is never cancelled.
using TaskLauncher = std::function<void(std::function<void()>)>;

// The sampler: owns every baseline and cache that turns the system's counters into rates
// and returns one snapshot per cycle. Its state is touched only on its own serial
// executor, so a cycle, a reset and a finished background reading never interleave.
class TirelCollector : public std::enable_shared_from_this<TirelCollector> {
public:
    static constexpr double extendedInterval = 10; // volumes, Wi-Fi, CPU levels
    static constexpr double registryInterval = 10; // GPUs, battery cycle count
    static constexpr double healthInterval = 300;
    static constexpr double trafficInterval = 5;

    // `clock` must outlive the collector and its background tasks; `launch` defaults to
    // the shared background pool.
    static std::shared_ptr<TirelCollector> create(std::shared_ptr<TirelPlatform> platform,
                                                  std::shared_ptr<TirelHelperReadings> helpers,
                                                  const Clock& clock = Clock::system(), TaskLauncher launch = {});

    // One cycle on the collector's executor. It never fails: what cannot be read is absent.
    std::future<TirelSnapshot> sample();
    // The same cycle without blocking anyone: `completion` gets the snapshot on the
    // collector's executor (a GUI posts it on to its own thread).
    void sample(std::function<void(TirelSnapshot)> completion);
    // Drops every rate baseline (the next rates are absent); caches, schedules, the battery
    // health and the since-launch totals stay. For system sleep and wake.
    std::future<void> reset();

    // For quitting: lets the cycle in flight and the jobs queued finish, waits up to
    // `timeout` seconds for background readings under way and starts none from then on;
    // their results are dropped. Afterwards no job of the collector calls anyone back, so
    // the caller can take down what the callbacks use. Not from the collector's executor.
    void stop(double timeout = 5);

    // The executor all of the collector's state lives on; a job posted here runs between
    // cycles, after every result handed back before it.
    SerialExecutor& executor() { return executor_; }

private:
    TirelCollector(std::shared_ptr<TirelPlatform> platform, std::shared_ptr<TirelHelperReadings> helpers,
                   const Clock& clock, TaskLauncher launch);

    TirelSnapshot runCycle();
    void resetBaselines();
    void startHealthRun(double now);
    void startTrafficRun(double now);
    void completeHealth(std::optional<BatteryHealthSample> result);
    void completeNetwork(std::optional<std::vector<ProcessNetworkCounter>> counters,
                         std::map<std::int32_t, std::uint64_t> starts, std::int64_t generation);

    // Background readings under way, shared with their tasks.
    struct Flights {
        std::mutex mutex;
        std::condition_variable landed;
        int running = 0;
        bool stopped = false;
    };
    // Runs `task` in the background unless stopped, counted in `flights_`; a task that
    // throws is reported once and counts as ended.
    void launchCounted(std::function<void()> task);
    bool stopped() const;

    std::shared_ptr<TirelPlatform> platform_;
    std::shared_ptr<TirelHelperReadings> helpers_;
    const Clock& clock_;
    TaskLauncher launch_;
    std::shared_ptr<Flights> flights_ = std::make_shared<Flights>();

    std::optional<VMTransferCounters> previousVM_;
    DiskIOTracker diskIOTracker_;
    std::optional<double> extendedSampleTime_;
    std::vector<VolumeSample> cachedVolumes_;
    std::vector<WiFiSample> cachedWiFi_;
    std::vector<CPUClusterSample> cachedTopology_;
    bool healthInFlight_ = false;
    bool networkInFlight_ = false;
    std::int64_t networkGeneration_ = 0;
    std::optional<double> healthSampleTime_;
    std::optional<BatteryHealthSample> cachedHealth_;
    std::optional<double> processNetworkTime_;
    std::optional<std::chrono::system_clock::time_point> processNetworkDate_;
    std::optional<std::vector<ProcessNetworkSample>> cachedProcessNetwork_;
    ProcessNetworkTracker processNetworkTracker_;
    std::optional<double> registrySampleTime_;
    std::vector<GPUSample> cachedGPUs_;
    std::optional<std::int64_t> cachedCycles_;
    std::optional<CPUCategoryTicks> previousCPU_;
    HostProbes::CoreTicks previousCores_;
    NetworkTransferTotals transferTotals_;
    std::map<std::string, NetworkCounters> previousNetwork_;
    ProcessDiskIOTracker processDiskTracker_;
    ProcessBaselines previousProcesses_;
    std::optional<double> previousTime_;

    // Every queued job holds the collector, so none is left when this goes.
    SerialExecutor executor_;
};

} // namespace quarno
