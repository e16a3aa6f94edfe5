#pragma once

class QWindow;

namespace quarno::StickyWindow {

// Asks the window manager to show a mapped window on every desktop and to leave it out
// of task bars and pagers (EWMH). Does nothing outside X11.
void apply(QWindow* window);

} // namespace quarno::StickyWindow
