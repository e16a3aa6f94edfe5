/*
 * Pure geometry for the overlay panel: the edge comes from the setting, the screen from the
 * pointer, the resting frame from both, and the off-edge and in-between frames of a slide from
 * that.
 */
#include "QuarnoTirel/Shell/TirelOverlayGeometry.h"

#include <algorithm>

namespace quarno::TirelOverlayGeometry {

Edge edge(const std::optional<QString>& setting) {
    return setting && *setting == QLatin1String("left") ? Edge::left : Edge::right;
}

std::optional<QRect> visibleFrameUnder(QPoint pointer, const std::vector<Screen>& screens,
                                       std::optional<std::size_t> main) {
    // The pointer is tested against the full frame, so it still finds its screen while over an
    // area that the visible frame leaves out.
    for (const auto& screen : screens)
        if (screen.frame.contains(pointer)) return screen.visibleFrame;
    if (main && *main < screens.size()) return screens[*main].visibleFrame;
    if (!screens.empty()) return screens.front().visibleFrame;
    return std::nullopt;
}

QRect targetFrame(const QRect& visibleFrame, bool hasDetail, Edge edge) {
    const int w = std::min(hasDetail ? widthWithDetail : width, visibleFrame.width());
    // For a visible frame at x 0, 1920 wide, without detail: left gives x 0, right gives 0 + 1920
    // - 560 = 1360.
    const int x = edge == Edge::left ? visibleFrame.x() : visibleFrame.x() + visibleFrame.width() - w;
    return QRect(x, visibleFrame.y(), w, visibleFrame.height());
}

QRect outward(const QRect& frame, Edge edge) {
    return frame.translated(edge == Edge::left ? -slideOffset : slideOffset, 0);
}

QRectF interpolate(const QRectF& from, const QRectF& to, double progress) {
    // Progress is not clamped here; a value outside 0 to 1 extrapolates.
    auto mix = [progress](double a, double b) { return a + (b - a) * progress; };
    return QRectF(mix(from.x(), to.x()), mix(from.y(), to.y()), mix(from.width(), to.width()),
                  mix(from.height(), to.height()));
}

} // namespace quarno::TirelOverlayGeometry
