// One pass of the probes a sampling cycle runs every time (all but the 10 s readers),
// against this machine. Run with --benchmark_min_time=2s for steady figures; start
// a few hundred idle processes first to see the per-process cost.

#include "QuarnoFoundation/Clock.h"
#include "QuarnoTirelCore/ExtendedMetricReader.h"
#include "QuarnoTirelCore/HostProbes.h"
#include "QuarnoTirelCore/NetworkProbes.h"
#include "QuarnoTirelCore/Platform/Linux/LinuxTirelPlatform.h"
#include "QuarnoTirelCore/PowerProbes.h"
#include "QuarnoTirelCore/ProcessProbe.h"

#include <benchmark/benchmark.h>

#include <set>

namespace quarno {
namespace {

// Times one whole pass over the platform's readers, the slow readers on their own, and each raw
// platform call by itself. Each benchmark function builds its own LinuxTirelPlatform before its
// loop, so construction is left out of the timing and the platform carries over from one iteration
// to the next. fastPass serves two benchmarks that differ only in the descriptor budget they hand
// it, while probe is the loop behind the functions QUARNO_PROBE generates.
void fastPass(benchmark::State& state, std::optional<std::size_t> descriptorBudget) {
    LinuxTirelPlatform platform(descriptorBudget);
    ProcessBaselines baselines;
    ProcessDiskIOTracker diskTracker;
    std::size_t processes = 0;
    for (auto _ : state) {
        platform.beginCycle();
        auto cpu = HostProbes::cpuTicks(platform);
        auto cores = HostProbes::coreTicks(platform);
        auto counters = NetworkProbes::networkCounters(platform);
        // The same baselines and tracker go in on every iteration. Declared inside the loop they
        // would start empty each time, and the figure would be that of a first call only.
        auto samples = ProcessProbe::processSamples(platform, 2.0, baselines, diskTracker);
        auto root = HostProbes::rootDisk(platform);
        auto memory = HostProbes::memoryCategories(platform);
        auto total = HostProbes::physicalMemory(platform);
        auto pressure = HostProbes::pressure(platform);
        auto disks = ExtendedMetricReader::diskCounters(platform);
        auto load = HostProbes::loadAverages(platform);
        auto uptime = HostProbes::uptime(platform, Clock::system());
        auto swap = HostProbes::swap(platform);
        // The addresses are asked for by interface name, so the counters must be read first.
        // Building this set is part of the timed pass.
        std::set<std::string> names;
        for (const auto& [name, value] : counters) names.insert(name);
        auto addresses = NetworkProbes::networkAddresses(platform, names);
        auto power = PowerProbes::powerSnapshot(platform);
        auto thermal = HostProbes::thermalState(platform);
        auto lowPower = HostProbes::lowPowerMode(platform);
        processes = samples.size();
        // The compiler must treat each result as used and cannot drop the work behind it. The
        // results are also destroyed at the end of the iteration, so freeing them is timed too.
        benchmark::DoNotOptimize(cpu);
        benchmark::DoNotOptimize(cores);
        benchmark::DoNotOptimize(root);
        benchmark::DoNotOptimize(memory);
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(pressure);
        benchmark::DoNotOptimize(disks);
        benchmark::DoNotOptimize(load);
        benchmark::DoNotOptimize(uptime);
        benchmark::DoNotOptimize(swap);
        benchmark::DoNotOptimize(addresses);
        benchmark::DoNotOptimize(power);
        benchmark::DoNotOptimize(thermal);
        benchmark::DoNotOptimize(lowPower);
    }
    // Set after the loop and so outside the timing. The process count is that of the last pass,
    // not an average.
    state.counters["processes"] = static_cast<double>(processes);
    state.counters["descriptors"] = static_cast<double>(platform.openProcessDescriptors());
}

// Descriptors kept as far as the open-file limit allows.
void BM_FastProbePass(benchmark::State& state) { fastPass(state, std::nullopt); }
// No kept descriptors: every record opened and closed each pass.
void BM_FastProbePassWithoutKeptDescriptors(benchmark::State& state) { fastPass(state, 0); }

// The slow readers, refreshed every 10 s.
void BM_SlowReaders(benchmark::State& state) {
    LinuxTirelPlatform platform;
    for (auto _ : state) {
        auto volumes = ExtendedMetricReader::volumes(platform);
        auto wifi = ExtendedMetricReader::wifi(platform);
        auto topology = ExtendedMetricReader::cpuTopology(platform);
        auto gpus = PowerProbes::gpuSamples(platform);
        auto cycles = PowerProbes::batteryCycles(platform);
        benchmark::DoNotOptimize(volumes);
        benchmark::DoNotOptimize(wifi);
        benchmark::DoNotOptimize(topology);
        benchmark::DoNotOptimize(gpus);
        benchmark::DoNotOptimize(cycles);
    }
}

// Each platform reading alone, to see which of a pass's reads cost the most.
template <typename Read>
void probe(benchmark::State& state, Read read) {
    // Read must return something, since a void call could not initialise value.
    LinuxTirelPlatform platform;
    for (auto _ : state) {
        auto value = read(platform);
        benchmark::DoNotOptimize(value);
    }
}

// The name is pasted into the function's name, so QUARNO_PROBE(swapUsage, platform.swapUsage())
// defines and registers BM_Probe_swapUsage. The call is placed inside a lambda whose parameter is
// named platform, so it must use exactly that word.
#define QUARNO_PROBE(name, call)                                         \
    void BM_Probe_##name(benchmark::State& state) {                      \
        probe(state, [](LinuxTirelPlatform& platform) { return call; }); \
    }                                                                    \
    BENCHMARK(BM_Probe_##name)->Unit(benchmark::kMicrosecond);

// These report microseconds while the whole passes below report milliseconds; convert before
// adding single reads up against a pass.
QUARNO_PROBE(hostCPUTicks, platform.hostCPUTicks())
QUARNO_PROBE(processorTicks, platform.processorTicks())
QUARNO_PROBE(vmStatistics, platform.vmStatistics())
QUARNO_PROBE(memoryPressure, platform.memoryPressure())
QUARNO_PROBE(swapUsage, platform.swapUsage())
QUARNO_PROBE(processIds, platform.processIds())
QUARNO_PROBE(loadAverages, platform.loadAverages())
QUARNO_PROBE(rootCapacity, platform.rootCapacity())
QUARNO_PROBE(thermalState, platform.thermalState())
QUARNO_PROBE(lowPowerMode, platform.lowPowerMode())
QUARNO_PROBE(interfaceStatistics, platform.interfaceStatistics())
QUARNO_PROBE(interfaceAddresses, platform.interfaceAddresses())
QUARNO_PROBE(powerSources, platform.powerSources())
QUARNO_PROBE(blockStorageDevices, platform.blockStorageDevices())
QUARNO_PROBE(mountedVolumes, platform.mountedVolumes())
QUARNO_PROBE(performanceLevels, platform.performanceLevels())
QUARNO_PROBE(wirelessInterfaces, platform.wirelessInterfaces())

BENCHMARK(BM_FastProbePass)->Unit(benchmark::kMillisecond);
// Set against the line above, this shows what keeping descriptors open saves per pass.
BENCHMARK(BM_FastProbePassWithoutKeptDescriptors)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlowReaders)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quarno

// Expands to a main function, so it has to stand outside both namespaces.
BENCHMARK_MAIN();
