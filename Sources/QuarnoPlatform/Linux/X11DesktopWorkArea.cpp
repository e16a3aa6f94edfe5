/*
 * Works out the part of a screen that panels leave free on X11. It reads the window manager's
 * rectangles from root window properties, preferring one per monitor to one per desktop, and cuts
 * the result with Qt's own available geometry. Without an X11 connection or usable properties,
 * Qt's geometry is the answer.
 */
#include "QuarnoPlatform/DesktopWorkArea.h"

#include <QGuiApplication>
#include <QScreen>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace quarno::DesktopWorkArea {

namespace {

// xcb allocates replies with malloc, so they must be released with free and not delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

xcb_atom_t atom(xcb_connection_t* connection, const std::string& name) {
    // The 1 asks only for an existing atom. A name that no client has used yields XCB_ATOM_NONE,
    // which cardinals() turns into an empty list.
    std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// A root window property of 32-bit cardinals; at most `limit` values are read.
std::vector<std::uint32_t> cardinals(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t property,
                                     std::uint32_t limit) {
    if (property == XCB_ATOM_NONE) return {};
    std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, property, XCB_ATOM_CARDINAL, 0, limit), nullptr));
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_CARDINAL) return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes, four to each value.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::vector<std::uint32_t>(values, values + std::max(0, count));
}

std::vector<QRect> rectangles(const std::vector<std::uint32_t>& values, std::size_t first, std::size_t count) {
    std::vector<QRect> result;
    // Stops at the last complete group of four. With 8 values, first 1 and count 1 give the
    // rectangle from values 4 to 7, while first 2 gives none.
    for (std::size_t i = first; i < first + count && (i + 1) * 4 <= values.size(); ++i) {
        const auto at = [&](std::size_t k) {
            // Cut at 1048576, so the value fits an int.
            return static_cast<int>(std::min<std::uint32_t>(values[i * 4 + k], 1u << 20));
        };
        result.emplace_back(at(0), at(1), at(2), at(3));
    }
    return result;
}

// The window manager's free rectangles for the current desktop, in device pixels.
std::vector<QRect> published(xcb_connection_t* connection) {
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    if (screens.rem == 0) return {};
    const xcb_window_t root = screens.data->root;
    constexpr std::uint32_t desktops = 64;
    const auto current = cardinals(connection, root, atom(connection, "_NET_CURRENT_DESKTOP"), 1);
    // A missing property means desktop 0, and larger numbers are held at 63, the last desktop
    // whose values are read below.
    const std::uint32_t desktop = current.empty() ? 0 : std::min(current.front(), desktops - 1);
    // One rectangle per monitor, where the window manager gives them.
    const auto perMonitor =
        cardinals(connection, root, atom(connection, "_GTK_WORKAREAS_D" + std::to_string(desktop)), 4 * 64);
    if (!perMonitor.empty()) return rectangles(perMonitor, 0, perMonitor.size() / 4);
    const auto perDesktop = cardinals(connection, root, atom(connection, "_NET_WORKAREA"), 4 * desktops);
    return rectangles(perDesktop, desktop, 1);
}

} // namespace

QRect available(QScreen& screen) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // The offscreen platform answers as X11 but without a connection.
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return screen.availableGeometry();
    const auto areas = published(connection);
    if (areas.empty()) return screen.availableGeometry();
    // The areas are in device pixels, so the screen's pixel ratio goes along with them.
    return within(screen.geometry(), screen.devicePixelRatio(), areas) & screen.availableGeometry();
}

} // namespace quarno::DesktopWorkArea
