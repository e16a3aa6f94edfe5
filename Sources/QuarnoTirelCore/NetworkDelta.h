#pragma once

#include "QuarnoTirelCore/NetworkCounters.h"

#include <map>
#include <optional>
#include <string>

namespace quarno::NetworkDelta {

struct Rates {
    double received = 0; // bytes per second
    double sent = 0;

    friend bool operator==(const Rates&, const Rates&) = default;
};

// Summed per-second traffic of the interfaces. Absent when nothing was read, the set of
// interface names changed, the interval is invalid or any counter went down.
std::optional<Rates> rates(const std::map<std::string, NetworkCounters>& current,
                           const std::map<std::string, NetworkCounters>& previous, std::optional<double> elapsed);

} // namespace quarno::NetworkDelta
