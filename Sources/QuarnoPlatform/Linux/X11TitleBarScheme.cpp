/*
 * Marks a window as dark or light for window managers that read the _GTK_THEME_VARIANT property
 * when drawing title bars. The result true means the request was sent, not that a title bar
 * changed.
 */
#include "QuarnoPlatform/TitleBarScheme.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace quarno::TitleBarScheme {

namespace {

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    if (!reply) return XCB_ATOM_NONE;
    const xcb_atom_t value = reply->atom;
    std::free(reply);
    return value;
}

} // namespace

bool set(QWindow* window, ColorScheme scheme) {
    // Checked before winId() below, which would otherwise create the native window as a side
    // effect.
    if (!window || !window->handle()) return false;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return false;
    // Atoms keep their number while the server runs, so later calls skip these round trips.
    static const xcb_atom_t variant = atom(connection, "_GTK_THEME_VARIANT");
    static const xcb_atom_t utf8 = atom(connection, "UTF8_STRING");
    if (variant == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE) return false;
    const char* value = scheme == ColorScheme::dark ? "dark" : "light";
    // Format 8 makes the length count bytes: 4 for "dark", 5 for "light", without the closing
    // null.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), variant, utf8, 8,
                        uint32_t(std::strlen(value)), value);
    xcb_flush(connection);
    return true;
}

} // namespace quarno::TitleBarScheme
