#pragma once

#include "QuarnoPlatform/SystemEvents.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>

#include <sys/types.h>
#include <functional>

namespace quarno {

// logind: PrepareForSleep on the manager, and the session's LockedHint and Active, read
// once and then followed through PropertiesChanged (never polled).
//
// logind sends its signals on a session's real object path only, never on the
// "session/auto" alias, so the session is resolved to that path first: the one holding
// this process, else the one "auto" stands for (through its Id), else the user's display
// session. When none can be found the state stays unknown.
class LogindSystemEvents final : public SystemEvents {
    Q_OBJECT
public:
    explicit LogindSystemEvents(QDBusConnection bus, QObject* parent = nullptr);
    // `pid` and `uid` name whose session is looked up (this process's by default).
    LogindSystemEvents(QDBusConnection bus, pid_t pid, uid_t uid, QObject* parent = nullptr);

    // The resolved session object; empty until found (or when none was).
    const QString& sessionPath() const { return sessionPath_; }

private slots:
    void prepareForSleep(const QDBusMessage& message);
    void sessionPropertiesChanged(const QDBusMessage& message);

private:
    void findSessionByPid();
    void findSessionThroughAuto();
    void findDisplaySession();
    void followSession(const QString& path);
    void readSession();
    void call(QDBusMessage message, std::function<void(const QDBusMessage&)> done);

    QDBusConnection bus_;
    pid_t pid_;
    uid_t uid_;
    QString sessionPath_;
    // Answers of reads older than the newest one are dropped.
    quint64 readGeneration_ = 0;
};

} // namespace quarno
