/*
 * Puts two hot key sources behind one interface and moves from the portal to the fallback at most
 * once, never back. Calls go to whichever source active() picks, and signals come out from that
 * source alone. The wanted key is kept here, so that the switch can register it again without the
 * caller's help.
 */
#include "QuarnoPlatform/Linux/FallbackGlobalHotKey.h"

#include <QDBusConnection>
#include <QGuiApplication>

namespace quarno {

FallbackGlobalHotKey::FallbackGlobalHotKey(std::unique_ptr<PortalGlobalHotKey> portal,
                                           std::unique_ptr<GlobalHotKey> fallback, QObject* parent)
    : GlobalHotKey(parent), portal_(std::move(portal)), fallback_(std::move(fallback)) {
    forward(*portal_);
    forward(*fallback_);
    connect(portal_.get(), &PortalGlobalHotKey::unsupported, this, &FallbackGlobalHotKey::switchToFallback);
    // Nobody is connected yet, so this early switch needs no signal.
    if (!portal_->handlerInstalled()) switched_ = true;
}

void FallbackGlobalHotKey::forward(GlobalHotKey& from) {
    // Compared when a signal arrives, not when connecting, so the switch needs no reconnecting and
    // signals from the idle source are dropped.
    auto fromActive = [this, &from] { return &from == &active(); };
    connect(&from, &GlobalHotKey::pressed, this, [this, fromActive] {
        if (fromActive()) emit pressed();
    });
    connect(&from, &GlobalHotKey::registrationFailed, this, [this, fromActive](int status) {
        if (fromActive()) emit registrationFailed(status);
    });
    connect(&from, &GlobalHotKey::handlerLost, this, [this, fromActive] {
        if (fromActive()) emit handlerLost();
    });
    connect(&from, &GlobalHotKey::registrationRestored, this, [this, fromActive] {
        if (fromActive()) emit registrationRestored();
    });
}

int FallbackGlobalHotKey::registerKey(Key key) {
    // Kept even if registering fails, since the portal may report itself unsupported later.
    wanted_ = key;
    return active().registerKey(key);
}

void FallbackGlobalHotKey::unregisterKey() {
    wanted_.reset();
    active().unregisterKey();
}

void FallbackGlobalHotKey::removeHandler() {
    wanted_.reset();
    portal_->removeHandler();
    fallback_->removeHandler();
}

GlobalHotKey::Reach FallbackGlobalHotKey::reach() const {
    if (!switched_) return Reach::everywhere;
    return fallback_->handlerInstalled() ? Reach::focusedWindows : Reach::nowhere;
}

void FallbackGlobalHotKey::switchToFallback() {
    if (switched_) return;
    // Set before anything is called or emitted: listeners that ask reach() see the fallback, and
    // signals the portal sends while being removed are dropped.
    switched_ = true;
    portal_->removeHandler();
    emit reachChanged();
    if (!wanted_) return;
    if (!fallback_->handlerInstalled()) {
        emit handlerLost();
        return;
    }
    // No caller waits for this status, so a failure goes out as a signal.
    if (int status = fallback_->registerKey(*wanted_); status != 0) emit registrationFailed(status);
}

namespace {

bool waylandSession() {
    // Either variable is enough to count as Wayland.
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
}

} // namespace

std::unique_ptr<GlobalHotKey> GlobalHotKey::createDefault(QObject* parent) {
    // An X11 grab under XWayland sees keys only while one of our windows has the focus.
    if (!waylandSession()) return createX11(parent);
    return std::make_unique<FallbackGlobalHotKey>(std::make_unique<PortalGlobalHotKey>(QDBusConnection::sessionBus()),
                                                  createX11(), parent);
}

} // namespace quarno
