#pragma once

#include "QuarnoTirelCore/Platform/TirelPlatformReadings.h"

#include <optional>
#include <string_view>

namespace quarno::ProcStatParser {

struct Result {
    std::optional<CPUTickCounts> host;
    std::optional<ProcessorTicks> processors;
};

// The "cpu" and "cpuN" lines of /proc/stat. System time takes in interrupt, soft
// interrupt and steal time, idle takes in I/O wait; guest time is already in user time.
// A malformed processor line cuts the word list short, which the probe treats as
// unreadable.
Result parse(std::string_view text);

} // namespace quarno::ProcStatParser
