/*
 * Reports mouse presses anywhere on the X screen, also over other applications, by selecting
 * XInput raw events on the root window. The constructor gathers the connection, root window and
 * extension opcode; start then installs an event filter and selects the events, and stop undoes
 * both. While running, nativeEventFilter sees the xcb events Qt reads and emits pressed for the
 * ones that count. Without a connection, a screen or the extension, start returns false.
 */
#include "QuarnoPlatform/GlobalPointerMonitor.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdlib>

namespace quarno {

namespace {

class XInputPointerMonitor final : public GlobalPointerMonitor, public QAbstractNativeEventFilter {
public:
    explicit XInputPointerMonitor(QObject* parent) : GlobalPointerMonitor(parent) {
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (!x11 || !x11->connection()) return; // offscreen answers as X11 without a connection
        connection_ = x11->connection();
        auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        if (screens.rem > 0) root_ = screens.data->root;
        // This reply belongs to xcb's own cache and must not be freed.
        const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection_, &xcb_input_id);
        if (!extension || !extension->present) {
            connection_ = nullptr;
            return;
        }
        opcode_ = extension->major_opcode;
    }

    ~XInputPointerMonitor() override { stop(); }

    bool start() override {
        if (!connection_ || !root_) return false;
        // A second start selects the events again but leaves the installed filter alone.
        if (!running_) QCoreApplication::instance()->installNativeEventFilter(this);
        running_ = true;
        select(XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS);
        return true;
    }

    void stop() override {
        if (!running_) return;
        running_ = false;
        select(0);
        if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (!running_ || eventType != "xcb_generic_event_t") return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        // The top bit marks events that a client sent with SendEvent; it is masked off to leave
        // the plain type.
        if ((event->response_type & ~0x80) != XCB_GE_GENERIC) return false;
        auto* generic = reinterpret_cast<xcb_ge_generic_event_t*>(event);
        // Extensions number their event types independently, so the type means something only
        // together with the opcode.
        if (generic->extension != opcode_ || generic->event_type != XCB_INPUT_RAW_BUTTON_PRESS) return false;
        auto* raw = reinterpret_cast<xcb_input_raw_button_press_event_t*>(event);
        // Buttons 1 and 3 are left and right; the middle button and the wheel, which X also
        // reports as buttons, are passed over. Raw events carry no pointer position, so the cursor
        // is asked.
        if (raw->detail == 1 || raw->detail == 3) emit pressed(QCursor::pos());
        return false;
    }

private:
    // The request expects the mask words directly behind the head, which the local struct
    // provides; mask_len counts 4-byte words. A new selection replaces the earlier one, so 0 ends
    // delivery.
    void select(std::uint32_t bits) {
        struct {
            xcb_input_event_mask_t head;
            std::uint32_t mask;
        } mask{};
        mask.head.deviceid = XCB_INPUT_DEVICE_ALL_MASTER;
        mask.head.mask_len = 1;
        mask.mask = bits;
        xcb_input_xi_select_events(connection_, root_, 1, &mask.head);
        xcb_flush(connection_);
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    std::uint8_t opcode_ = 0;
    bool running_ = false;
};

} // namespace

std::unique_ptr<GlobalPointerMonitor> GlobalPointerMonitor::createDefault(QObject* parent) {
    return std::make_unique<XInputPointerMonitor>(parent);
}

} // namespace quarno
