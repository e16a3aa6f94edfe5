/*
 * Provides a scripted platform and a hand-moved clock, so that code reading the system can be
 * tested without a real one. A test fills the public scripts, passes the platform to the code
 * under test and may then read the log to see which readings were taken and in what order. Each
 * override goes through one helper that logs the call and takes the next scripted answer; process
 * readings are the exception, as they are looked up by pid first. The clock's three times change
 * only by direct assignment or by advancing them together.
 */
#pragma once

#include "QuarnoFoundation/Clock.h"
#include "QuarnoTirelCore/Platform/TirelPlatform.h"

#include <chrono>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace quarno::testing {

// Readings handed out in order; the last one keeps answering. An empty script answers
// with the type's empty value (absent for optionals).
template <typename T>
class Script {
public:
    // Returns the script itself so that several readings can be queued in one expression.
    Script& then(T value) {
        queue_.push_back(std::move(value));
        return *this;
    }
    // With 1 and 2 queued, the calls return 1, 2, 2 and so on. The value is copied before the pop
    // because the pop destroys the front element. The last one is never popped, so a test need not
    // know how often a reading is taken.
    T next() {
        if (queue_.empty()) return T{};
        T value = queue_.front();
        if (queue_.size() > 1) queue_.pop_front();
        return value;
    }
    // After this the script answers with the empty value again, which lets a test make a reading
    // fail partway through.
    void clear() { queue_.clear(); }

private:
    std::deque<T> queue_;
};

// A scripted operating system: every reading answers from its script and is logged.
class FakeTirelPlatform final : public TirelPlatform {
public:
    Script<std::optional<CPUTickCounts>> hostTicks;
    Script<std::optional<ProcessorTicks>> processors;
    Script<std::optional<VMStatistics>> vm;
    Script<std::optional<MemoryPressureLevel>> pressure;
    // This reading is not optional, so an empty script answers 0 and not an absent value.
    Script<std::uint64_t> physical;
    Script<std::optional<SwapUsage>> swap;
    Script<std::optional<std::vector<std::int32_t>>> pids;
    // Each pid has its own script, so processes can change independently of the order in which
    // they are read.
    std::map<std::int32_t, Script<ProcessReading>> process;
    Script<std::vector<double>> load;
    Script<std::optional<double>> boot;
    Script<std::optional<FileSystemCapacity>> root;
    Script<std::optional<int>> thermal;
    Script<std::optional<bool>> lowPower;
    Script<std::vector<InterfaceStatistics>> interfaces;
    Script<std::optional<std::vector<InterfaceAddressEntry>>> addresses;
    Script<std::optional<PowerSources>> power;
    Script<std::vector<GPUDevice>> gpuDevices;
    Script<std::optional<std::vector<BatteryCycleReport>>> cycles;
    Script<std::optional<std::vector<MountedVolume>>> mounts;
    Script<std::optional<std::vector<BlockStorageDevice>>> disks;
    Script<std::vector<WirelessInterface>> radios;
    Script<PerformanceLevels> levels;

    // Grows with each reading and is never cleared here, so a test that cares about one phase has
    // to clear it before that phase.
    std::vector<std::string> log;

    std::optional<CPUTickCounts> hostCPUTicks() override { return note("hostCPUTicks", hostTicks); }
    std::optional<ProcessorTicks> processorTicks() override { return note("processorTicks", processors); }
    std::optional<VMStatistics> vmStatistics() override { return note("vmStatistics", vm); }
    std::optional<MemoryPressureLevel> memoryPressure() override { return note("memoryPressure", pressure); }
    std::uint64_t physicalMemory() override { return note("physicalMemory", physical); }
    std::optional<SwapUsage> swapUsage() override { return note("swapUsage", swap); }
    std::optional<std::vector<std::int32_t>> processIds() override { return note("processIds", pids); }
    ProcessReading readProcess(std::int32_t pid) override {
        log.push_back("readProcess " + std::to_string(pid));
        // Uses find, since the index operator would add an empty script for each unknown pid. A
        // pid without a script gets a default reading.
        const auto found = process.find(pid);
        return found == process.end() ? ProcessReading{} : found->second.next();
    }
    std::vector<double> loadAverages() override { return note("loadAverages", load); }
    std::optional<double> bootTime() override { return note("bootTime", boot); }
    std::optional<FileSystemCapacity> rootCapacity() override { return note("rootCapacity", root); }
    std::optional<int> thermalState() override { return note("thermalState", thermal); }
    std::optional<bool> lowPowerMode() override { return note("lowPowerMode", lowPower); }
    std::vector<InterfaceStatistics> interfaceStatistics() override { return note("interfaceStatistics", interfaces); }
    std::optional<std::vector<InterfaceAddressEntry>> interfaceAddresses() override {
        return note("interfaceAddresses", addresses);
    }
    std::optional<PowerSources> powerSources() override { return note("powerSources", power); }
    std::vector<GPUDevice> gpus() override { return note("gpus", gpuDevices); }
    std::optional<std::vector<BatteryCycleReport>> batteryCycleReports() override {
        return note("batteryCycleReports", cycles);
    }
    std::optional<std::vector<MountedVolume>> mountedVolumes() override { return note("mountedVolumes", mounts); }
    std::optional<std::vector<BlockStorageDevice>> blockStorageDevices() override {
        return note("blockStorageDevices", disks);
    }
    std::vector<WirelessInterface> wirelessInterfaces() override { return note("wirelessInterfaces", radios); }
    PerformanceLevels performanceLevels() override { return note("performanceLevels", levels); }

    // A readable process: CPU time in ns, start stamp, resident bytes, name and disk bytes.
    static ProcessReading reading(std::uint64_t cpuTime, std::uint64_t start, std::uint64_t resident = 4096,
                                  std::optional<std::string> name = "proc",
                                  std::optional<std::pair<std::uint64_t, std::uint64_t>> disk = std::nullopt) {
        ProcessReading result;
        result.task = ProcessTask{cpuTime, start, resident};
        result.name = std::move(name);
        // The disk usage carries the same start stamp as the task, so both describe one process.
        // Without disk bytes the field keeps its default.
        if (disk) result.disk = ProcessDiskUsage{start, disk->first, disk->second};
        return result;
    }

private:
    template <typename T>
    T note(const char* name, Script<T>& script) {
        // The call is logged even when the script is empty, so the log shows attempts and not only
        // successful readings.
        log.emplace_back(name);
        return script.next();
    }
};

// Time that moves only when a test moves it.
class FakeClock final : public Clock {
public:
    // Uptime and monotonic time start equal but are separate fields, so a test can let them drift
    // apart, or set the wall clock back, without touching the others.
    double uptimeSeconds = 1000;
    double monotonicSeconds = 1000;
    std::chrono::system_clock::time_point wallClock{std::chrono::seconds(1'800'000'000)};

    double uptime() const override { return uptimeSeconds; }
    double monotonic() const override { return monotonicSeconds; }
    std::chrono::system_clock::time_point now() const override { return wallClock; }

    // Moves all three times by the same amount. A negative value would turn the monotonic time
    // back too, as nothing here prevents it.
    void advance(double seconds) {
        uptimeSeconds += seconds;
        monotonicSeconds += seconds;
        // The seconds are a floating-point duration, which does not convert implicitly to the
        // clock's integer ticks. The cast cuts off any part smaller than one tick.
        wallClock +=
            std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
    }
};

} // namespace quarno::testing
