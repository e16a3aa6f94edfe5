// One whole sampling cycle on this machine, and the per-process traffic run it starts.
#include "QuarnoTirelCore/Platform/Linux/LinuxHelperReadings.h"
#include "QuarnoTirelCore/Platform/Linux/LinuxTirelPlatform.h"
#include "QuarnoTirelCore/TirelCollector.h"

#include <benchmark/benchmark.h>

namespace quarno {
namespace {

// Steady state: the first cycle (cache refresh, first baselines) runs before timing. The
// cycle runs on the collector's own thread, so CPU time is the whole process's. The
// background runs are never started, so only the cycle itself is measured.
void BM_SampleCycle(benchmark::State& state) {
    auto collector =
        TirelCollector::create(std::make_shared<LinuxTirelPlatform>(), std::make_shared<LinuxHelperReadings>(),
                               Clock::system(), [](std::function<void()>) {});
    collector->sample().get();
    std::size_t processes = 0;
    for (auto _ : state) {
        auto snapshot = collector->sample().get();
        processes = snapshot.processes.size();
        benchmark::DoNotOptimize(snapshot);
    }
    state.counters["processes"] = static_cast<double>(processes);
}
BENCHMARK(BM_SampleCycle)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

// One per-process traffic reading in steady state: the socket listing, the check of each
// kept owner and the ledger (the first reading, which walks every process, runs before timing).
void BM_ProcessTrafficRun(benchmark::State& state) {
    LinuxHelperReadings helpers;
    helpers.processTraffic();
    std::size_t rows = 0;
    for (auto _ : state) {
        auto traffic = helpers.processTraffic();
        rows = traffic ? traffic->size() : 0;
        benchmark::DoNotOptimize(traffic);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ProcessTrafficRun)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace
} // namespace quarno

BENCHMARK_MAIN();
