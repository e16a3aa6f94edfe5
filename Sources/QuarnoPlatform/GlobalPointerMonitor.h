#pragma once

#include <QObject>
#include <QPoint>

#include <memory>

namespace quarno {

// Left and right button presses anywhere on the desktop, including other programs'
// windows. Main thread only.
class GlobalPointerMonitor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~GlobalPointerMonitor() override = default;

    virtual bool start() = 0;
    virtual void stop() = 0;

    // XInput2 raw button presses on the X11 root window.
    static std::unique_ptr<GlobalPointerMonitor> createDefault(QObject* parent = nullptr);

signals:
    // Where the pointer was, in Qt's global coordinates.
    void pressed(QPoint position);
};

} // namespace quarno
