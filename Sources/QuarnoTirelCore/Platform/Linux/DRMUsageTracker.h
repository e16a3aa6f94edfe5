#pragma once

#include "QuarnoTirelCore/Platform/Linux/DRMClientUsage.h"

#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace quarno {

// Device utilisation from two readings of the DRM clients: per engine, the busy time all
// clients of a device added, as a share of the interval (or of the cycles that passed),
// divided by the engine's instances; a device's utilisation is its busiest engine's share.
// A client counts from its second reading on, and not in an interval where a counter went
// down. Devices whose clients never showed engine counters get no reading.
class DRMUsageTracker {
public:
    // Percent by client `device`; clients without one are left out. Empty after the first reading or an interval that is not
    // positive or longer than a minute.
    std::map<std::string, double> update(const std::vector<DRMClientUsage>& clients, std::chrono::nanoseconds now);

private:
    using ClientKey = std::pair<std::string, std::uint64_t>; // device, client id
    std::map<ClientKey, DRMClientUsage> previous_;
    std::set<std::string> measured_; // devices whose clients have shown engine counters
    std::optional<std::chrono::nanoseconds> previousTime_;
};

} // namespace quarno
