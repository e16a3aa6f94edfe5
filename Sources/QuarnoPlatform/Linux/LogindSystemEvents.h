#pragma once

#include "QuarnoPlatform/SystemEvents.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>

namespace quarno {

// logind: PrepareForSleep on the manager, and this process's session's LockedHint and
// Active, read once and then followed through PropertiesChanged (never polled).
class LogindSystemEvents final : public SystemEvents {
    Q_OBJECT
public:
    explicit LogindSystemEvents(QDBusConnection bus, QObject* parent = nullptr);

private slots:
    void prepareForSleep(const QDBusMessage& message);
    void sessionPropertiesChanged(const QDBusMessage& message);

private:
    void findSession();
    void readSession();

    QDBusConnection bus_;
    QString sessionPath_;
};

} // namespace quarno
