/*
 * Walks the zone folders afresh on each call and compares a zone's temperature with its trip
 * points, keeping nothing between calls.
 */
#include "QuarnoTirelCore/Platform/Linux/ThermalReader.h"

#include "QuarnoTirelCore/Platform/Linux/KernelFiles.h"
#include "QuarnoTirelCore/Platform/Linux/TextScan.h"

#include <algorithm>
#include <fcntl.h>

namespace quarno::ThermalReader {
namespace {

constexpr int maximumTrips = 64;

int tripLevel(std::string_view type) {
    if (type == "critical") return 3;
    if (type == "hot") return 2;
    if (type == "passive") return 1;
    return 0;  // active trips only switch fans
}

} // namespace

std::optional<int> state(const std::string& root) {
    KernelFiles::Descriptor base(KernelFiles::openDirectoryAt(AT_FDCWD, root.c_str()));
    if (!base.valid()) return std::nullopt;
    std::optional<int> result;
    for (const auto& name : KernelFiles::entries(root)) {
        if (!name.starts_with("thermal_zone")) continue;
        KernelFiles::Descriptor zone(KernelFiles::openDirectoryAt(base.get(), name.c_str()));
        if (!zone.valid()) continue;
        const auto tempText = KernelFiles::attribute(zone.get(), "temp");
        const auto temp = tempText ? TextScan::signedNumber(*tempText) : std::nullopt;
        // A zone without a readable temperature is skipped before it can turn the absent result
        // into a 0.
        if (!temp) continue;
        int level = 0;
        for (int trip = 0; trip < maximumTrips; ++trip) {
            const auto prefix = "trip_point_" + std::to_string(trip);
            const auto type = KernelFiles::attribute(zone.get(), prefix + "_type");
            // Trips are numbered from 0 without gaps, so the first missing type ends the list.
            if (!type) break;
            const auto limitText = KernelFiles::attribute(zone.get(), prefix + "_temp");
            const auto limit = limitText ? TextScan::signedNumber(*limitText) : std::nullopt;
            // Limits of zero or below are ignored. A reading of 96000 with passive at 95000 and
            // critical at 105000 gives level 1.
            if (limit && *limit > 0 && *temp >= *limit) level = std::max(level, tripLevel(*type));
        }
        // From the first readable zone on, the result is present, so 0 means that no trip was
        // reached.
        result = std::max(result.value_or(0), level);
    }
    return result;
}

} // namespace quarno::ThermalReader
