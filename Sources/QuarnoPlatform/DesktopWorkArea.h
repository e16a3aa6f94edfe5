#pragma once

#include <QRect>

#include <vector>

class QScreen;

namespace quarno::DesktopWorkArea {

// The part of a screen that panels and docks leave free. Qt drops the window manager's
// work area as soon as there is more than one screen and answers the whole screen, so a
// window sized to it would cover the panels there; this asks the window manager itself
// (EWMH `_GTK_WORKAREAS_D<n>` per monitor, else `_NET_WORKAREA`) and gives Qt's figure
// where no window manager publishes one (Wayland, offscreen).
QRect available(QScreen& screen);

// The work area within one screen, in Qt's coordinates: `screen` is the screen's geometry,
// whose origin Qt keeps in device pixels and whose size it divides by `devicePixelRatio`;
// `published` are the window manager's free rectangles in device pixels. The one that
// overlaps the screen most is taken; none overlapping gives the whole screen.
QRect within(const QRect& screen, double devicePixelRatio, const std::vector<QRect>& published);

} // namespace quarno::DesktopWorkArea
