/*
 * Reads the session's kind from environment variables and derives the Qt platform from it.
 */
#include "QuarnoPlatform/DesktopSession.h"

namespace quarno {

DesktopSession DesktopSession::from(const QProcessEnvironment& environment) {
    DesktopSession session;
    // Either variable is enough to count as Wayland.
    session.wayland = !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty() ||
                      environment.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland");
    session.x11 = !environment.value(QStringLiteral("DISPLAY")).isEmpty();
    // "ubuntu:GNOME" becomes two names; an unset variable gives an empty list.
    session.desktops =
        environment.value(QStringLiteral("XDG_CURRENT_DESKTOP")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    session.requestedPlatform = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
    return session;
}

DesktopSession DesktopSession::current() { return from(QProcessEnvironment::systemEnvironment()); }

QString DesktopSession::platform() const {
    if (!requestedPlatform.isEmpty()) return requestedPlatform;
    // Wayland without an X11 display falls through to the empty answer.
    if (wayland && x11) return QStringLiteral("xcb");
    return {};
}

} // namespace quarno
