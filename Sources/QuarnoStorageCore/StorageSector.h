#pragma once

#include <cstdint>
#include <optional>

namespace quarno {

// One arc of the two-ring chart. Angles run clockwise from the top, in radians.
struct StorageSector {
    std::int64_t id = 0;                // index in the projection's sectors
    std::optional<std::int64_t> nodeID; // none for the sector standing for the rest of a group
    std::int64_t parentID = 0;          // the folder whose children the group shows
    std::int64_t depth = 0;             // 0 inner ring, 1 outer ring
    std::int64_t colorIndex = 0;
    double startAngle = 0.0;
    double endAngle = 0.0;
    std::uint64_t bytes = 0;

    friend bool operator==(const StorageSector&, const StorageSector&) = default;
};

} // namespace quarno
