/*
 * Asks the X11 window manager to keep a window on all desktops and out of the taskbar and pager.
 * apply takes the xcb connection from Qt, turns property names into atoms and sends its wishes as
 * client messages to the root window, where the window manager listens. No answer comes back, so a
 * caller can't tell whether they were granted.
 */
#include "QuarnoPlatform/StickyWindow.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace quarno::StickyWindow {

namespace {

// Waits for the server's reply, so a call costs a round trip. xcb allocates the reply and leaves
// freeing it to the caller.
xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    auto cookie = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply) return XCB_ATOM_NONE;
    const xcb_atom_t result = reply->atom;
    std::free(reply);
    return result;
}

void send(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
          std::initializer_list<std::uint32_t> data) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    int i = 0;
    // A client message has room for five 32-bit words, so `data` may hold at most five; words not
    // given stay 0.
    for (auto value : data) event.data.data32[i++] = value;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

} // namespace

void apply(QWindow* window) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // The offscreen platform answers as X11 but without a connection.
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!window || !connection) return;
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    if (screens.rem == 0) return;
    const xcb_window_t root = screens.data->root;
    // winId() creates the native window if there is none yet.
    const auto id = static_cast<xcb_window_t>(window->winId());
    constexpr std::uint32_t add = 1;
    constexpr std::uint32_t allDesktops = 0xFFFFFFFF;
    const xcb_atom_t state = atom(connection, "_NET_WM_STATE");
    send(connection, root, id, atom(connection, "_NET_WM_DESKTOP"), {allDesktops, 1});
    // The words are the action, up to two states and the source, where 1 means a normal
    // application; 0 fills the unused second state.
    send(connection, root, id, state, {add, atom(connection, "_NET_WM_STATE_STICKY"), 0, 1});
    send(connection, root, id, state,
         {add, atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"), atom(connection, "_NET_WM_STATE_SKIP_PAGER"), 1});
    xcb_flush(connection);
}

} // namespace quarno::StickyWindow
