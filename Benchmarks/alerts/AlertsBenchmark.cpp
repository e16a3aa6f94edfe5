// What the alert rules cost per sample: the engine over snapshots of a busy machine, with
// the rules on by default and with every rule on (the growth windows follow every process).

#include "QuarnoTirelCore/TirelAlertEngine.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using quarno::TirelAlertEngine;
using quarno::TirelAlertSettings;
using quarno::TirelSnapshot;

TirelSnapshot machine(int processes) {
    TirelSnapshot snapshot;
    snapshot.pressure = "Normal";
    snapshot.thermalState = "Nominal";
    snapshot.diskTotal = 500'000'000'000;
    snapshot.diskAvailable = 200'000'000'000;
    for (int i = 0; i < processes; ++i) {
        quarno::ProcessSample process;
        process.id = 1000 + i;
        process.start = 7'000'000 + static_cast<std::uint64_t>(i);
        process.name = "process-" + std::to_string(i);
        // A few busy ones, so that conditions are followed, the rest idle.
        process.cpu = i % 50 == 0 ? 120.0 : 0.5;
        process.memory = 50'000'000 + static_cast<std::uint64_t>(i) * 1'000'000;
        snapshot.processes.push_back(process);
    }
    return snapshot;
}

void run(benchmark::State& state, const TirelAlertSettings& settings) {
    const TirelSnapshot snapshot = machine(static_cast<int>(state.range(0)));
    TirelAlertEngine engine;
    double now = 0;
    for (auto _ : state) {
        auto fired = engine.observe(snapshot, now, settings);
        benchmark::DoNotOptimize(fired);
        now += 1;
    }
    state.SetLabel("per sample");
}

void DefaultRules(benchmark::State& state) { run(state, TirelAlertSettings{}); }

void EveryRule(benchmark::State& state) {
    TirelAlertSettings settings;
    settings.thermal = true;
    settings.processMemory = true;
    settings.battery = true;
    run(state, settings);
}

} // namespace

BENCHMARK(DefaultRules)->Arg(100)->Arg(400)->Arg(1500)->Unit(benchmark::kMicrosecond);
BENCHMARK(EveryRule)->Arg(100)->Arg(400)->Arg(1500)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
