#pragma once

#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

namespace quarno {

// Where the overlay panel goes and how its frame moves. Qt coordinates: y points down.
namespace TirelOverlayGeometry {

inline constexpr int width = 560;
inline constexpr int widthWithDetail = 960;
// How far the panel starts (and leaves) outside its resting place.
inline constexpr int slideOffset = 32;

struct Screen {
    QRect frame;
    QRect visibleFrame;
};

enum class Edge { left, right };

// "left" puts the panel on the left; any other value, or none, on the right.
Edge edge(const std::optional<QString>& setting);

// The visible frame of the first screen whose frame holds the pointer, else of the
// main screen (`main`, an index into `screens`); none without screens.
std::optional<QRect> visibleFrameUnder(QPoint pointer, const std::vector<Screen>& screens,
                                       std::optional<std::size_t> main);

// The panel's resting frame: as tall as the visible area, 560 wide (960 with a detail
// column) but never wider than it, against the chosen edge.
QRect targetFrame(const QRect& visibleFrame, bool hasDetail, Edge edge);

// `frame` moved `slideOffset` outward, toward the edge.
QRect outward(const QRect& frame, Edge edge);

// Origin and size interpolated linearly.
QRectF interpolate(const QRectF& from, const QRectF& to, double progress);

} // namespace TirelOverlayGeometry

} // namespace quarno
