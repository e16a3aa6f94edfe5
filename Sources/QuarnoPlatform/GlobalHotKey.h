#pragma once

#include <QObject>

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

    // The desktop session's own implementation: X11 key grabs on the root window.
    static std::unique_ptr<GlobalHotKey> createDefault(QObject* parent = nullptr);

signals:
    // Once per press; holding the keys does not repeat it.
    void pressed();
};

} // namespace quarno
