/*
 * Grabs Control+Alt+Super with one key on the X11 root window and emits pressed() once for each
 * hold. registerKey() turns keysyms into the key codes and modifier bits of the current layout and
 * grabs each lock-key variant. The native event filter then receives the presses, and also the
 * notices of a changed keyboard, upon which it queues a new grab, since the old codes may no
 * longer fit. key_ holds the wanted key and codes_ the codes grabbed for it; key_ set with codes_
 * empty means wanted but not grabbed.
 */
#include "QuarnoPlatform/GlobalHotKey.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace quarno {

namespace {

constexpr xcb_keysym_t keysymP = 0x0070;
constexpr xcb_keysym_t keysymM = 0x006d;
constexpr xcb_keysym_t keysymSpace = 0x0020;
constexpr xcb_keysym_t keysymNumLock = 0xff7f;
constexpr xcb_keysym_t keysymSuperL = 0xffeb;
constexpr xcb_keysym_t keysymSuperR = 0xffec;
constexpr xcb_keysym_t keysymAltL = 0xffe9;
constexpr xcb_keysym_t keysymAltR = 0xffea;
// Returned by the server when another client holds the grab; registerKey() also uses it for
// failures of its own.
constexpr std::uint8_t errorBadAccess = 10;
constexpr std::uint8_t xkbNewKeyboardNotify = 0;
constexpr std::uint8_t xkbMapNotify = 1;

class X11GlobalHotKey final : public GlobalHotKey, public QAbstractNativeEventFilter {
public:
    explicit X11GlobalHotKey(QObject* parent) : GlobalHotKey(parent) {
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (x11 && x11->connection()) { // offscreen answers as X11 without a connection
            connection_ = x11->connection();
            const xcb_setup_t* setup = xcb_get_setup(connection_);
            auto screens = xcb_setup_roots_iterator(setup);
            if (screens.rem > 0) root_ = screens.data->root;
            // From here on a non-null connection_ also means that the event filter is installed.
            if (connection_ && root_) QCoreApplication::instance()->installNativeEventFilter(this);
            else connection_ = nullptr;
        }
        if (connection_) xkbFirstEvent_ = xkbEventBase(connection_);
    }

    ~X11GlobalHotKey() override { removeHandler(); }

    bool handlerInstalled() const override { return connection_ != nullptr; }

    // Returns 0 or an X error code, and grabs either all variants or none. Earlier grabs go first,
    // so a failed call does not bring back the previous key.
    int registerKey(Key key) override {
        unregisterKey();
        key_ = key;
        if (!connection_) return errorBadAccess;
        xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection_);
        if (!symbols) return errorBadAccess;
        const xcb_keysym_t keysym = key == Key::space ? keysymSpace : key == Key::m ? keysymM : keysymP;
        std::vector<xcb_keycode_t> codes = keycodes(symbols, keysym);
        const std::uint16_t numLock = modifierMask(symbols, {keysymNumLock});
        const std::uint16_t super = modifierMask(symbols, {keysymSuperL, keysymSuperR});
        const std::uint16_t alt = modifierMask(symbols, {keysymAltL, keysymAltR});
        xcb_key_symbols_free(symbols);
        // key_ stays set on this path, so the next keyboard change tries again, for example when a
        // new layout has the missing modifier.
        if (codes.empty() || !super || !alt) return errorBadAccess;

        modifiers_ = XCB_MOD_MASK_CONTROL | alt | super;
        // Caps Lock and Num Lock must not stop the combination from working.
        std::vector<std::uint16_t> lockMasks = {0, XCB_MOD_MASK_LOCK};
        if (numLock)
            lockMasks.insert(lockMasks.end(), {numLock, static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | numLock)});
        int failure = 0;
        for (xcb_keycode_t code : codes) {
            for (std::uint16_t lock : lockMasks) {
                auto cookie = xcb_grab_key_checked(connection_, 0, root_, modifiers_ | lock, code, XCB_GRAB_MODE_ASYNC,
                                                   XCB_GRAB_MODE_ASYNC);
                // Waits for the server's answer to this one grab, so a refusal is known before the
                // method returns.
                if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
                    failure = error->error_code;
                    free(error);
                } else {
                    // Only grabs that succeeded are noted, so unregisterKey() releases just those.
                    grabbed_.push_back({code, static_cast<std::uint16_t>(modifiers_ | lock)});
                }
            }
        }
        if (failure != 0) {
            // Releases the variants that did succeed and clears key_ too; the queued re-grab sets
            // it again after a failure.
            unregisterKey();
            return failure;
        }
        codes_ = codes;
        return 0;
    }

    void unregisterKey() override {
        if (connection_)
            for (const auto& grab : grabbed_) xcb_ungrab_key(connection_, grab.code, root_, grab.modifiers);
        // The ungrab requests are only buffered until this flush, and the key would stay taken
        // from other programs.
        if (connection_ && !grabbed_.empty()) xcb_flush(connection_);
        grabbed_.clear();
        codes_.clear();
        held_ = false;
        key_.reset();
    }

    // Can be called more than once: connection_ is null after the first call, so the destructor's
    // call then leaves the filter alone.
    void removeHandler() override {
        unregisterKey();
        if (connection_ && QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
        connection_ = nullptr;
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (!key_ || eventType != "xcb_generic_event_t") return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        const std::uint8_t type = event->response_type & std::uint8_t{0x7F};
        // Comes before the check for empty codes_, so a key that could not be grabbed still gets
        // its retry. The event is passed on because Qt needs it as well.
        if (keyboardChanged(event, type)) {
            scheduleRegrab();
            return false;
        }
        if (codes_.empty()) return false;
        if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) return false;
        auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
        // The grabs report their events on the root window, so key events for other windows pass
        // through.
        if (key->event != root_ || !matches(key->detail)) return false;
        if (type == XCB_KEY_RELEASE) {
            held_ = false;
            lastRelease_ = key->time;
            return true;
        }
        // Auto-repeat sends a press while the key is held, or a release and a press with
        // the same time stamp; only the first press of a hold counts.
        const bool repeat = held_ || (lastRelease_ && key->time == *lastRelease_);
        held_ = true;
        if (!repeat) emit pressed();
        return true;
    }

private:
    // A new keyboard layout or modifier map moves keys to other key codes: the core
    // MappingNotify, or XKB's new-keyboard and map notices (Qt selects those, and the
    // server then sends them instead of the core event).
    bool keyboardChanged(const xcb_generic_event_t* event, std::uint8_t type) const {
        if (type == XCB_MAPPING_NOTIFY) {
            const auto* mapping = reinterpret_cast<const xcb_mapping_notify_event_t*>(event);
            return mapping->request == XCB_MAPPING_KEYBOARD || mapping->request == XCB_MAPPING_MODIFIER;
        }
        if (!xkbFirstEvent_ || type != *xkbFirstEvent_) return false;
        // All XKB events share one event code, and the second byte tells which kind it is.
        const std::uint8_t xkbType = reinterpret_cast<const std::uint8_t*>(event)[1];
        return xkbType == xkbNewKeyboardNotify || xkbType == xkbMapNotify;
    }

    // One change sends several notices: grab again once, after they have all arrived.
    void scheduleRegrab() {
        if (regrabPending_) return;
        regrabPending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                regrabPending_ = false;
                if (!key_ || !connection_) return;
                const Key key = *key_;
                // Read before registerKey(), which empties codes_. A re-grab that merely follows a
                // layout change is thus silent, and only one that ends a failure emits
                // registrationRestored().
                const bool wasGrabbed = !codes_.empty();
                if (int status = registerKey(key); status != 0) {
                    key_ = key;
                    emit registrationFailed(status);
                } else if (!wasGrabbed) {
                    emit registrationRestored();
                }
            },
            Qt::QueuedConnection);
    }

    static std::optional<std::uint8_t> xkbEventBase(xcb_connection_t* connection) {
        static const char name[] = "XKEYBOARD";
        auto cookie = xcb_query_extension(connection, sizeof name - 1, name);
        xcb_query_extension_reply_t* reply = xcb_query_extension_reply(connection, cookie, nullptr);
        std::optional<std::uint8_t> base;
        // Without the extension the result is empty, and only the core mapping event is heeded.
        if (reply && reply->present) base = reply->first_event;
        free(reply);
        return base;
    }

    struct Grab {
        xcb_keycode_t code;
        std::uint16_t modifiers;
    };

    bool matches(xcb_keycode_t code) const {
        for (auto c : codes_)
            if (c == code) return true;
        return false;
    }

    static std::vector<xcb_keycode_t> keycodes(xcb_key_symbols_t* symbols, xcb_keysym_t keysym) {
        std::vector<xcb_keycode_t> result;
        if (xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, keysym)) {
            // A keysym can sit on several keys; the list of their codes ends with XCB_NO_SYMBOL.
            for (xcb_keycode_t* c = codes; *c != XCB_NO_SYMBOL; ++c) result.push_back(*c);
            free(codes);
        }
        return result;
    }

    // The modifier bit the server's map gives one of the keys, or 0.
    std::uint16_t modifierMask(xcb_key_symbols_t* symbols, std::initializer_list<xcb_keysym_t> keysyms) const {
        std::vector<xcb_keycode_t> wanted;
        for (auto keysym : keysyms)
            for (auto code : keycodes(symbols, keysym)) wanted.push_back(code);
        auto cookie = xcb_get_modifier_mapping(connection_);
        xcb_get_modifier_mapping_reply_t* reply = xcb_get_modifier_mapping_reply(connection_, cookie, nullptr);
        if (!reply) return 0;
        std::uint16_t mask = 0;
        const xcb_keycode_t* map = xcb_get_modifier_mapping_keycodes(reply);
        const int perModifier = reply->keycodes_per_modifier;
        for (int modifier = 0; modifier < 8 && !mask; ++modifier)
            for (int i = 0; i < perModifier; ++i) {
                const xcb_keycode_t code = map[modifier * perModifier + i];
                // A zero marks an unused slot in the row.
                if (code == 0) continue;
                for (auto w : wanted)
                    if (w == code) mask = static_cast<std::uint16_t>(1u << modifier);
            }
        free(reply);
        return mask;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    std::uint16_t modifiers_ = 0;
    std::vector<Grab> grabbed_;
    std::vector<xcb_keycode_t> codes_;
    bool held_ = false;
    std::optional<xcb_timestamp_t> lastRelease_;
    // The key asked for; it stays after a failed re-grab, so the next keyboard change retries.
    std::optional<Key> key_;
    // Empty when the server has no XKB; keyboardChanged() then skips that check.
    std::optional<std::uint8_t> xkbFirstEvent_;
    bool regrabPending_ = false;
};

} // namespace

std::unique_ptr<GlobalHotKey> GlobalHotKey::createX11(QObject* parent) {
    return std::make_unique<X11GlobalHotKey>(parent);
}

} // namespace quarno
