#pragma once

#include "QuarnoStorageCore/StorageProjection.h"

#include <QPainterPath>
#include <QPointF>
#include <QSizeF>

#include <optional>

namespace quarno::StorageMapGeometry {

// The rings as fractions of the radius; each band includes its edges.
inline constexpr double innerFrom = 0.43;
inline constexpr double innerTo = 0.70;
inline constexpr double outerFrom = 0.72;
inline constexpr double outerTo = 1.0;
inline constexpr double emptyRing = 0.7;

// The chart's radius in a view of this size, never below 1.
double radius(QSizeF size);
QPointF centre(QSizeF size);

// The sector under a point of the view, by ring band and angle. The drawn gaps
// between sectors count as part of the sector whose span holds them.
std::optional<StorageSector> hit(QPointF point, QSizeF size, const StorageProjection& projection);

// The outline of a sector: the projection's angle 0 at the top, running clockwise,
// narrowed at both ends by a small gap.
QPainterPath sectorPath(const StorageSector& sector, QSizeF size);

} // namespace quarno::StorageMapGeometry
