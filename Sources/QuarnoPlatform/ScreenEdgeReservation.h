#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace quarno {

// A screen corner that the desktop watches for the app and reports when the pointer
// pushes into it: the way corners work where the app cannot follow the pointer itself
// (KWin on Wayland). The desktop's own activation delay applies; held modifiers are not
// reported. Main thread only.
class ScreenEdgeReservation : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~ScreenEdgeReservation() override = default;

    // Reserves `corner` ("tl", "tr", "bl" or "br"), replacing any earlier reservation.
    virtual void reserve(const QString& corner) = 0;
    virtual void release() = 0;
    virtual bool reserved() const = 0;

    // KWin's scripting on a KDE Wayland session; none elsewhere.
    static std::unique_ptr<ScreenEdgeReservation> createDefault(QObject* parent = nullptr);

signals:
    void activated();
};

} // namespace quarno
