#pragma once

#include "QuarnoPlatform/ColorScheme.h"

class QWindow;

namespace quarno::TitleBarScheme {

// Asks the window manager to draw the window's title bar in the given scheme, so it matches
// the content. On X11 this is the _GTK_THEME_VARIANT property, which mutter and others read;
// elsewhere, or for a window without a native handle yet, it does nothing and answers false.
bool set(QWindow* window, ColorScheme scheme);

} // namespace quarno::TitleBarScheme
