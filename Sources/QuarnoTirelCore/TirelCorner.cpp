/*
 * Maps each screen corner to a short code and a translatable title through one table, and tests
 * whether a point is near a corner. fromRaw() reverses rawValue() by trying every corner, so the
 * two cannot disagree. The hit test uses no table.
 */
#include "QuarnoTirelCore/TirelCorner.h"

#include "QuarnoFoundation/TranslatableText.h"

#include <cmath>

namespace quarno {

namespace {

struct Entry {
    std::string_view raw;
    std::string_view title;
};

// Indexed by the enumeration's order.
constexpr Entry entries[] = {
    {"tl", QUARNO_TRANSLATABLE("TirelCorner", "Top left")},
    {"tr", QUARNO_TRANSLATABLE("TirelCorner", "Top right")},
    {"bl", QUARNO_TRANSLATABLE("TirelCorner", "Bottom left")},
    {"br", QUARNO_TRANSLATABLE("TirelCorner", "Bottom right")},
};

} // namespace

std::string_view rawValue(TirelCorner corner) { return entries[static_cast<std::size_t>(corner)].raw; }
std::string_view title(TirelCorner corner) { return entries[static_cast<std::size_t>(corner)].title; }

template <>
std::optional<TirelCorner> fromRaw<TirelCorner>(std::string_view raw) {
    for (TirelCorner corner : allTirelCorners)
        if (rawValue(corner) == raw) return corner;
    return std::nullopt;
}

bool contains(TirelCorner corner, ScreenPoint point, const ScreenRect& screen, double radius) {
    // Negating the whole range test also rejects a NaN coordinate, since every comparison with NaN
    // is false.
    if (!(point.x >= screen.minX() && point.x <= screen.maxX() && point.y >= screen.minY() && point.y <= screen.maxY()))
        return false;
    const bool right = corner == TirelCorner::topRight || corner == TirelCorner::bottomRight;
    const bool top = corner == TirelCorner::topLeft || corner == TirelCorner::topRight;
    const double cornerX = right ? screen.maxX() : screen.minX();
    const double cornerY = top ? screen.maxY() : screen.minY();
    // The zone is a square: with radius 10 and the corner at (0, 0), the point (10, 10) counts
    // although it is about 14 away.
    return std::fabs(point.x - cornerX) <= radius && std::fabs(point.y - cornerY) <= radius;
}

} // namespace quarno
