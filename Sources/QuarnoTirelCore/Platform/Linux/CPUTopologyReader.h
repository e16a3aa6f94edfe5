#pragma once

#include "QuarnoTirelCore/Platform/TirelPlatformReadings.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace quarno::CPUTopologyReader {

struct Paths {
    std::string devices = "/sys/devices"; // cpu_core, cpu_atom, system/cpu
    std::string cpuInfo = "/proc/cpuinfo";
};

// "0-3,8,10-11" as a set of CPU numbers; absent when malformed or absurdly large.
std::optional<std::set<std::uint32_t>> parseCPUList(std::string_view text);

// Performance levels: a hybrid Intel CPU's core and atom CPUs, or ARM CPUs grouped by
// capacity (the highest "Performance", the rest "Efficiency"); a uniform CPU is one
// level named by its model. Physical cores = distinct (package, core) pairs.
PerformanceLevels levels(const Paths& paths = {});

// The levels of the CPUs online now, worked out again only when that set changes: reading
// them opens two files per CPU and /proc/cpuinfo, which makes the kernel ask every CPU
// for its clock.
class LevelsCache {
public:
    explicit LevelsCache(Paths paths = {}) : paths_(std::move(paths)) {}
    PerformanceLevels levels();

private:
    Paths paths_;
    std::optional<std::string> online_;
    PerformanceLevels levels_;
};

} // namespace quarno::CPUTopologyReader
