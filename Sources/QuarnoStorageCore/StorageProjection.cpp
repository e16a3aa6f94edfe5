/*
 * Answers hit tests on a projection by scanning its sectors in order.
 */
#include "QuarnoStorageCore/StorageProjection.h"

#include <cmath>
#include <numbers>

namespace quarno {

std::optional<StorageSector> StorageProjection::hit(double angle, std::int64_t depth) const {
    constexpr double turn = 2.0 * std::numbers::pi;
    // The inner fmod keeps the angle's sign, so -π/2 needs the added turn to become 3π/2.
    double normalized = std::fmod(std::fmod(angle, turn) + turn, turn);
    for (const auto& sector : sectors)
        if (sector.depth == depth && sector.startAngle <= normalized && normalized < sector.endAngle) return sector;
    return std::nullopt;
}

} // namespace quarno
