/*
 * Compares fresh zone temperatures with trip points that are remembered between calls. Each call
 * to state builds a new map of trip points, taking over entries that are young enough and reading
 * the others again, then replaces the old map with it. The calls change this shared state without
 * a lock, so they must not overlap.
 */
#include "QuarnoTirelCore/Platform/Linux/ThermalZones.h"

#include "QuarnoFoundation/Clock.h"
#include "QuarnoTirelCore/Platform/Linux/KernelFiles.h"
#include "QuarnoTirelCore/Platform/Linux/TextScan.h"

#include <fcntl.h>
#include <algorithm>

namespace quarno {
namespace {

constexpr int maximumTrips = 64;

int tripLevel(std::string_view type) {
    if (type == "critical") return 3;
    if (type == "hot") return 2;
    if (type == "passive") return 1;
    return 0; // active trips only switch fans
}

} // namespace

ThermalZones::ThermalZones(std::string root, double tripLifetime)
    : root_(std::move(root)), tripLifetime_(tripLifetime) {}

ThermalZones::Trips ThermalZones::readTrips(const std::string& zone, double now) const {
    Trips trips;
    trips.readAt = now;
    for (int trip = 0; trip < maximumTrips; ++trip) {
        const auto prefix = zone + "/trip_point_" + std::to_string(trip);
        const auto type = KernelFiles::attribute(AT_FDCWD, prefix + "_type");
        if (!type) break;
        const auto limitText = KernelFiles::attribute(AT_FDCWD, prefix + "_temp");
        const auto limit = limitText ? TextScan::signedNumber(*limitText) : std::nullopt;
        // Trips of level 0 could never raise the result, so they are not stored.
        if (limit && *limit > 0 && tripLevel(*type) > 0) trips.levels.emplace_back(tripLevel(*type), *limit);
    }
    return trips;
}

std::optional<int> ThermalZones::state() {
    const double now = Clock::system().monotonic();
    std::map<std::string, Trips> current;
    std::optional<int> result;
    for (const auto& name : KernelFiles::entries(root_)) {
        if (!name.starts_with("thermal_zone")) continue;
        const auto zone = root_ + "/" + name;
        const auto tempText = temperatures_.read(zone + "/temp");
        const auto temp = tempText ? TextScan::signedNumber(*tempText) : std::nullopt;
        if (!temp) continue;
        auto known = trips_.find(name);
        // Reused trips keep their old readAt, so their age counts from the reading and not from
        // the last use: with a lifetime of 30, trips read at 100 serve until just before 130.
        // Moving them out of trips_ is fine because the whole map is replaced below.
        Trips trips = known != trips_.end() && now - known->second.readAt < tripLifetime_ ? std::move(known->second)
                                                                                          : readTrips(zone, now);
        int level = 0;
        for (const auto& [tripLevel, limit] : trips.levels)
            if (*temp >= limit) level = std::max(level, tripLevel);
        result = std::max(result.value_or(0), level);
        current.emplace(name, std::move(trips));
    }
    // Zones that vanished or gave no temperature this time drop out here, and their trips are read
    // again when they return.
    trips_ = std::move(current);
    temperatures_.sweep();
    return result;
}

} // namespace quarno
