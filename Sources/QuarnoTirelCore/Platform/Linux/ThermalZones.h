#pragma once

#include "QuarnoTirelCore/Platform/Linux/AttributeCache.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quarno {

// The machine's thermal state from a thermal class folder (/sys/class/thermal): the
// highest trip point any zone has reached, passive = 1, hot = 2, critical = 3, none = 0;
// absent when no zone reports a temperature. Temperatures are read on every call, the
// trip points (which hardly ever change) at most every `tripLifetime` seconds.
class ThermalZones {
public:
    explicit ThermalZones(std::string root = "/sys/class/thermal", double tripLifetime = 30);

    std::optional<int> state();

private:
    struct Trips {
        std::vector<std::pair<int, std::int64_t>> levels; // level, temperature
        double readAt = 0;
    };
    Trips readTrips(const std::string& zone, double now) const;

    std::string root_;
    double tripLifetime_;
    AttributeCache temperatures_;
    std::map<std::string, Trips> trips_;
};

} // namespace quarno
