/*
 * Maps between sectors and widget coordinates, giving the sector under a point and the outline to
 * draw for a sector. Both directions share one centre, radius and set of ring limits, so hits line
 * up with the drawing apart from the thin gaps. Sector angles start at the top, a quarter turn
 * before the zero of cos and atan2.
 */
#include "QuarnoStorageUI/StorageMapGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quarno::StorageMapGeometry {

namespace {

constexpr double degreesPerRadian = 180.0 / std::numbers::pi;

QPointF onCircle(QPointF centre, double radius, double angle) {
    return {centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle)};
}

QRectF circleBounds(QPointF centre, double radius) {
    return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius};
}

} // namespace

// Leaves 12 pixels on each side of the shorter dimension: 500 by 420 gives (420 - 24) / 2 = 198.
// The floor of 1 keeps hit() from dividing by zero in a tiny widget.
double radius(QSizeF size) { return std::max((std::min(size.width(), size.height()) - 24.0) * 0.5, 1.0); }

QPointF centre(QSizeF size) { return {size.width() / 2.0, size.height() / 2.0}; }

std::optional<StorageSector> hit(QPointF point, QSizeF size, const StorageProjection& projection) {
    const QPointF offset = point - centre(size);
    const double distance = std::hypot(offset.x(), offset.y()) / radius(size);
    std::int64_t depth = 0;
    if (distance >= innerFrom && distance <= innerTo) depth = 0;
    else if (distance >= outerFrom && distance <= outerTo) depth = 1;
    else return std::nullopt;
    // Straight up is -π/2 from atan2 and becomes 0. Points in the upper left quarter are passed on
    // as negative angles.
    return projection.hit(std::atan2(offset.y(), offset.x()) + std::numbers::pi / 2.0, depth);
}

QPainterPath sectorPath(const StorageSector& sector, QSizeF size) {
    // Each side gives up 8% of the sweep, at most 0.006 radians, so a narrow sector keeps 84% of
    // its width: 0.05 loses 0.004 per side.
    const double gap = std::min((sector.endAngle - sector.startAngle) * 0.08, 0.006);
    const double from = sector.startAngle - std::numbers::pi / 2.0 + gap;
    const double to = sector.endAngle - std::numbers::pi / 2.0 - gap;
    const double r = radius(size);
    const QPointF middle = centre(size);
    const double outer = r * (sector.depth == 0 ? innerTo : outerTo);
    const double inner = r * (sector.depth == 0 ? innerFrom : outerFrom);
    const double sweep = (to - from) * degreesPerRadian;

    // Qt measures arcs counter-clockwise in degrees; screen angles here grow clockwise.
    QPainterPath path;
    path.moveTo(onCircle(middle, outer, from));
    path.arcTo(circleBounds(middle, outer), -from * degreesPerRadian, -sweep);
    path.lineTo(onCircle(middle, inner, to));
    // Runs back from the end angle to the start, so the sweep's sign is the reverse of the outer
    // arc's.
    path.arcTo(circleBounds(middle, inner), -to * degreesPerRadian, sweep);
    path.closeSubpath();
    return path;
}

} // namespace quarno::StorageMapGeometry
