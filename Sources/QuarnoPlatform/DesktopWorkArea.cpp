/*
 * Intersects each published rectangle with the screen in device pixels, keeps the largest overlap
 * and moves the screen's edges in by the matching insets.
 */
#include "QuarnoPlatform/DesktopWorkArea.h"

#include <cmath>

namespace quarno::DesktopWorkArea {

namespace {

long long areaOf(const QRect& rect) {
    return rect.isEmpty() ? 0 : static_cast<long long>(rect.width()) * rect.height();
}

} // namespace

QRect within(const QRect& screen, double devicePixelRatio, const std::vector<QRect>& published) {
    const double ratio = std::isfinite(devicePixelRatio) && devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // Only the size is scaled, since the origin is in device pixels already.
    const QRect device(screen.topLeft(), QSize(static_cast<int>(std::lround(screen.width() * ratio)),
                                               static_cast<int>(std::lround(screen.height() * ratio))));
    QRect best;
    for (const QRect& area : published) {
        const QRect overlap = area & device;
        if (areaOf(overlap) > areaOf(best)) best = overlap;
    }
    if (best.isEmpty()) return screen;
    // Each edge moves in by its inset, taken from device pixels to Qt's.
    const auto inset = [ratio](int pixels) { return static_cast<int>(std::ceil(pixels / ratio - 1e-9)); };
    // Insets round up, so the result stays clear of the panel: 40 device pixels at ratio 1.5 give
    // 26.67, hence 27. The 1e-9 absorbs floating-point noise just above a whole number.
    return screen.adjusted(inset(best.left() - device.left()), inset(best.top() - device.top()),
                           -inset(device.right() - best.right()), -inset(device.bottom() - best.bottom()));
}

} // namespace quarno::DesktopWorkArea
