#pragma once

#include "QuarnoPlatform/Linux/ScreenSaverActivity.h"
#include "QuarnoPlatform/SystemEvents.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>

#include <sys/types.h>
#include <functional>
#include <optional>

namespace quarno {

// logind: PrepareForSleep on the manager, and the session's LockedHint and Active, read
// once and then followed through PropertiesChanged (never polled).
//
// Many lockers never set LockedHint (i3lock or xscreensaver started through xss-lock,
// several desktops' own), so the session counts as locked too from its Lock signal
// until its Unlock signal (or LockedHint falling back to false), and while a screen
// saver on the session bus says it is active.
//
// logind sends its signals on a session's real object path only, never on the
// "session/auto" alias, so the session is resolved to that path first: the one holding
// this process, else the one "auto" stands for (through its Id), else the user's display
// session. When none can be found the state stays unknown.
class LogindSystemEvents final : public SystemEvents {
    Q_OBJECT
public:
    // This process's session, without screen savers.
    explicit LogindSystemEvents(QDBusConnection bus, QObject* parent = nullptr);
    // `pid` and `uid` name whose session is looked up (this process's by default);
    // `sessionBus` is where screen savers are followed (none when not connected).
    LogindSystemEvents(QDBusConnection bus, QDBusConnection sessionBus, pid_t pid, uid_t uid,
                       QObject* parent = nullptr);

    // The resolved session object; empty until found (or when none was).
    const QString& sessionPath() const { return sessionPath_; }
    // The search for the session has ended, with or without one.
    bool searchEnded() const { return searchEnded_; }

private slots:
    void prepareForSleep(const QDBusMessage& message);
    void sessionPropertiesChanged(const QDBusMessage& message);
    void lockSignalled();
    void unlockSignalled();

private:
    void findSessionByPid();
    void findSessionThroughAuto();
    void findDisplaySession();
    void followSession(const QString& path);
    void readSession();
    void call(QDBusMessage message, std::function<void(const QDBusMessage&)> done);
    // Combines what logind and the screen savers say.
    void publish();

    QDBusConnection bus_;
    pid_t pid_;
    uid_t uid_;
    QString sessionPath_;
    ScreenSaverActivity* screenSaver_ = nullptr;
    // logind's own reading; none while unknown.
    std::optional<Session> logind_;
    bool lockSignal_ = false;
    // Answers of reads older than the newest one are dropped.
    quint64 readGeneration_ = 0;
    bool searchEnded_ = false;
};

} // namespace quarno
