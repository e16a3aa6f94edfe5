/*
 * Places the outer rectangle, frame included, and takes the frame off at the end, so the title bar
 * and borders count in the centring.
 */
#include "QuarnoTirel/Shell/TirelWindowPlacement.h"

#include <algorithm>

namespace quarno::TirelWindowPlacement {

QRect centred(QSize size, const QMargins& frame, const QRect& area, bool clamp) {
    QRect outer(QPoint(), size.grownBy(frame));
    if (clamp) outer.setSize(outer.size().boundedTo(area.size()));
    outer.moveCenter(area.center());
    if (clamp) {
        // The shrink above keeps the upper bound from falling below area.x(), which std::clamp
        // requires.
        outer.moveLeft(std::clamp(outer.x(), area.x(), area.x() + area.width() - outer.width()));
        outer.moveTop(std::clamp(outer.y(), area.y(), area.y() + area.height() - outer.height()));
    }
    return outer.marginsRemoved(frame);
}

} // namespace quarno::TirelWindowPlacement
