#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace quarno {

// The kind of desktop session the app was started in, from its environment.
struct DesktopSession {
    bool wayland = false;
    // An X11 display is there too (XWayland on a Wayland session).
    bool x11 = false;
    // XDG_CURRENT_DESKTOP's names ("GNOME", "KDE", …).
    QStringList desktops;
    // QT_QPA_PLATFORM as the user set it.
    QString requestedPlatform;

    static DesktopSession from(const QProcessEnvironment& environment);
    static DesktopSession current();

    // The Qt platform to run on: X11 through XWayland on a Wayland session that has it
    // (the overlay's placement and the shortcut and corner fallbacks need X11), unless
    // the user asked for one. Empty leaves the choice to Qt.
    QString platform() const;

    // Whether other programs' pointer and keys can be followed at all: only on X11. On a
    // Wayland session an X11 client sees the pointer only while it is over its own windows.
    bool followsGlobalPointer() const { return !wayland && x11; }

    bool isDesktop(const QString& name) const { return desktops.contains(name, Qt::CaseInsensitive); }
};

} // namespace quarno
