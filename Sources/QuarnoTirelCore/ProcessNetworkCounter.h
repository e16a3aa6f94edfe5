#pragma once

#include "QuarnoTirelCore/NetworkCounters.h"

#include <cstdint>
#include <string>

namespace quarno {

// One process's cumulative traffic as the per-process traffic reading reports it.
struct ProcessNetworkCounter {
    std::int32_t pid = 0;
    std::string name;
    NetworkCounters counters;

    friend bool operator==(const ProcessNetworkCounter&, const ProcessNetworkCounter&) = default;
};

} // namespace quarno
