/*
 * Reports whether a compositing manager is running. On X11 that is so while some window owns the
 * screen's _NET_WM_CM_S selection: the owner is read once at the start and then followed through
 * XFixes events, which arrive by Qt's native event filter. Without an X11 connection the answer is
 * fixed when the object is made.
 */
#include "QuarnoPlatform/CompositorStatus.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdlib>
#include <string>

namespace quarno {

namespace {

class FixedCompositorStatus final : public CompositorStatus {
public:
    FixedCompositorStatus(bool active, QObject* parent) : CompositorStatus(parent) { setActive(active); }
};

class X11CompositorStatus final : public CompositorStatus, public QAbstractNativeEventFilter {
public:
    X11CompositorStatus(xcb_connection_t* connection, QObject* parent)
        : CompositorStatus(parent), connection_(connection) {
        // The selection's name ends in the screen number, which comes from the DISPLAY variable:
        // ":0.1" gives screen 1 and _NET_WM_CM_S1. If that cannot be parsed, screen 0 is used.
        int screen = 0;
        char* host = nullptr;
        int display = 0;
        if (xcb_parse_display(nullptr, &host, &display, &screen) == 0) screen = 0;
        std::free(host);
        auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        for (int i = 0; i < screen && roots.rem > 0; ++i) xcb_screen_next(&roots);
        // With fewer screens than the number asks for, the status stays as the base class set it
        // and nothing is watched.
        if (roots.rem == 0) return;
        root_ = roots.data->root;
        const std::string name = "_NET_WM_CM_S" + std::to_string(screen);
        // The 0 has the server create the atom if it does not exist, so the selection can be
        // watched before any compositor has ever run.
        auto atomCookie = xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.c_str());
        if (auto* reply = xcb_intern_atom_reply(connection_, atomCookie, nullptr)) {
            selection_ = reply->atom;
            std::free(reply);
        }
        if (selection_ == XCB_ATOM_NONE) return;

        // Without XFixes the owner is still read below, but later changes go unnoticed.
        const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection_, &xcb_xfixes_id);
        if (xfixes && xfixes->present) {
            // The extension answers only once a version has been agreed.
            auto version = xcb_xfixes_query_version(connection_, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION);
            std::free(xcb_xfixes_query_version_reply(connection_, version, nullptr));
            firstEvent_ = xfixes->first_event;
            xcb_xfixes_select_selection_input(connection_, root_, selection_,
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                                  XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                                  XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
            xcb_flush(connection_);
            QCoreApplication::instance()->installNativeEventFilter(this);
            watching_ = true;
        }
        // Read only after the events have been selected, so a change between the two steps is not
        // lost.
        readOwner();
    }

    ~X11CompositorStatus() override {
        if (watching_ && QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        // The top bit marks events sent by another client and is masked off. XFixes events are
        // numbered from firstEvent_, which the server assigns.
        if ((event->response_type & ~0x80) != firstEvent_ + XCB_XFIXES_SELECTION_NOTIFY) return false;
        auto* notify = reinterpret_cast<xcb_xfixes_selection_notify_event_t*>(event);
        if (notify->selection != selection_) return false;
        // An owner window that goes away, or whose client disconnects, ends the compositor.
        setActive(notify->subtype == XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER && notify->owner != XCB_NONE);
        return false; // Qt follows the same selection for its own purposes
    }

private:
    // If the request fails, the status stays as it was.
    void readOwner() {
        auto cookie = xcb_get_selection_owner(connection_, selection_);
        if (auto* reply = xcb_get_selection_owner_reply(connection_, cookie, nullptr)) {
            setActive(reply->owner != XCB_NONE);
            std::free(reply);
        }
    }

    xcb_connection_t* connection_;
    xcb_window_t root_ = XCB_NONE;
    xcb_atom_t selection_ = XCB_ATOM_NONE;
    std::uint8_t firstEvent_ = 0;
    bool watching_ = false;
};

} // namespace

std::unique_ptr<CompositorStatus> CompositorStatus::createDefault(QObject* parent) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // The offscreen platform answers as X11 but without a connection.
    if (xcb_connection_t* connection = x11 ? x11->connection() : nullptr)
        return std::make_unique<X11CompositorStatus>(connection, parent);
    // A Wayland session counts as composited for good; any other platform without an X11
    // connection counts as not composited.
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    return std::make_unique<FixedCompositorStatus>(wayland, parent);
}

} // namespace quarno
