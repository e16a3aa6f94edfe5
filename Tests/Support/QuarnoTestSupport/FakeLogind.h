#pragma once

#include "QuarnoTestSupport/PrivateBus.h"

#include <QDBusConnection>
#include <QString>

#include <memory>

namespace quarno::test {

// A login manager on a private bus with one graphical session, "2", at its real object
// path. Like logind, it answers property reads on "session/auto" too but sends change
// signals on the real path only.
class FakeLogind {
public:
    // How the caller's session can be found.
    enum class Lookup {
        byPid,       // GetSessionByPID answers
        throughAuto, // GetSessionByPID fails; "auto" names the session
        displayOnly, // both fail; the user's Display property names it
        none,        // nothing finds a session
    };

    static inline const QString realPath = QStringLiteral("/org/freedesktop/login1/session/_32");

    FakeLogind(PrivateBus& bus, Lookup lookup);
    ~FakeLogind();

    bool isRunning() const { return registered_; }
    void setLocked(bool locked);
    void setActive(bool active);
    void sleep(bool starting);
    // The session's Lock or Unlock signal, as `loginctl lock-session` sends it; the
    // locked flag stays as it is, as it does when the locker never sets it.
    void requestLock(bool lock);

private:
    bool handle(const QDBusMessage& message, const QDBusConnection& connection);
    void changed(const QString& name, bool value);

    PrivateBus& bus_;
    QDBusConnection connection_;
    Lookup lookup_;
    bool locked_ = false;
    bool active_ = true;
    bool registered_ = false;
    std::unique_ptr<ScriptedBusObject> object_;
};

} // namespace quarno::test
