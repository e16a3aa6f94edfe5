#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

namespace quarno::TirelWindowPlacement {

// Where a window of `size` goes in the work area `area`: centred, and with `clamp` made
// small enough that its frame (the title bar and borders around it) fits there too.
// The answer is the window's own geometry, inside the frame.
QRect centred(QSize size, const QMargins& frame, const QRect& area, bool clamp);

} // namespace quarno::TirelWindowPlacement
