#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace quarno {

// One system-wide key combination of Ctrl+Alt+Super with a letter or Space, for the
// whole desktop session. Main thread only.
class GlobalHotKey : public QObject {
    Q_OBJECT
public:
    enum class Key { p, m, space };

    using QObject::QObject;
    ~GlobalHotKey() override = default;

    // Whether presses can be received at all (an X11 connection here).
    virtual bool handlerInstalled() const = 0;
    // Replaces any registered combination; 0 on success, else the system's error code
    // (another program holding the combination gives the X error BadAccess, 10).
    virtual int registerKey(Key key) = 0;
    virtual void unregisterKey() = 0;
    // Stops listening for good; unregisters first.
    virtual void removeHandler() = 0;
    // Where presses arrive from, as far as the session allows (a missing handler aside).
    enum class Reach {
        everywhere,
        // Only while one of this app's windows has the focus (an X11 grab under XWayland).
        focusedWindows,
        // Nowhere: the session offers apps no global shortcuts at all.
        nowhere,
    };
    virtual Reach reach() const { return Reach::everywhere; }

    // The desktop session's own implementation: the desktop portal's global shortcuts on
    // a Wayland session where the portal offers them, else X11 key grabs on the root window.
    static std::unique_ptr<GlobalHotKey> createDefault(QObject* parent = nullptr);
    // X11 key grabs only; none of its handler without an X11 connection.
    static std::unique_ptr<GlobalHotKey> createX11(QObject* parent = nullptr);

signals:
    // Once per press; holding the keys does not repeat it.
    void pressed();
    // A registration failed after `registerKey` returned (an answer that came later, or a
    // grab redone after the keyboard changed); the system's error code.
    void registrationFailed(int status);
    // Presses can no longer arrive: whatever delivered them went away.
    void handlerLost();
    // A registration that had failed or been lost is in effect again.
    void registrationRestored();
    // `reach` changed.
    void reachChanged();
};

} // namespace quarno
