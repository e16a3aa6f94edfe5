#pragma once

#include "QuarnoPlatform/ScreenEdgeReservation.h"

#include <QDBusConnection>
#include <QString>

#include <memory>

namespace quarno {

// Reserves a corner through KWin's scripting interface: a small script, written to
// `folder`, registers the screen edge and calls back over D-Bus when it is pushed.
class KWinScreenEdgeReservation final : public ScreenEdgeReservation {
    Q_OBJECT
public:
    static inline const QString pluginName = QStringLiteral("quarno-tirel-corner");
    static inline const QString callbackPath = QStringLiteral("/org/quarno/tirel/ScreenEdge");
    static inline const QString callbackInterface = QStringLiteral("org.quarno.tirel.ScreenEdge");

    KWinScreenEdgeReservation(QDBusConnection bus, QString folder, QObject* parent = nullptr);
    ~KWinScreenEdgeReservation() override;

    void reserve(const QString& corner) override;
    void release() override;
    bool reserved() const override { return !corner_.isEmpty(); }

    // The script for `corner`, calling `service` back; empty for an unknown corner or a
    // service name that is not a unique bus name.
    static QString script(const QString& corner, const QString& service);

private:
    class Callback;
    void callbackFrom(const QString& sender);

    QDBusConnection bus_;
    QString folder_;
    QString corner_;
    QString scriptPath_;
    std::unique_ptr<Callback> callback_;
    QString kwinOwner_;
};

} // namespace quarno
