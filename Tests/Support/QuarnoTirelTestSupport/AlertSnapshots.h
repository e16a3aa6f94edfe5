#pragma once

// Snapshots for the alert rules' tests: a quiet machine and processes made to order.

#include "QuarnoTirelCore/TirelSnapshot.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace quarno::test {

inline ProcessSample process(std::int32_t pid, std::uint64_t start, std::string name, std::optional<double> cpu,
                             std::uint64_t memory = 100'000'000) {
    ProcessSample sample;
    sample.id = pid;
    sample.start = start;
    sample.name = std::move(name);
    sample.cpu = cpu;
    sample.memory = memory;
    return sample;
}

// Normal pressure, a disk two-fifths free, cool, on mains, two quiet processes.
inline TirelSnapshot calm() {
    TirelSnapshot snapshot;
    snapshot.pressure = "Normal";
    snapshot.thermalState = "Nominal";
    snapshot.diskTotal = 500'000'000'000;
    snapshot.diskAvailable = 200'000'000'000;
    snapshot.powerSource = "AC Power";
    snapshot.processes = {process(1, 1, "init", 0.1, 10'000'000), process(7, 7, "editor", 3, 2ull << 30)};
    return snapshot;
}

} // namespace quarno::test
