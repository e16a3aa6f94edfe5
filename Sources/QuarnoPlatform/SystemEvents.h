#pragma once

#include <QObject>

#include <memory>
#include <optional>

namespace quarno {

// System sleep and wake, and the login session's lock and console state. Main thread only.
class SystemEvents : public QObject {
    Q_OBJECT
public:
    struct Session {
        bool locked = false;
        // The session is the one on the console (not switched away from).
        bool active = true;
    };

    using QObject::QObject;
    ~SystemEvents() override = default;

    // None while the state is unknown (no login manager, or not read yet).
    const std::optional<Session>& session() const { return session_; }

    // logind on the system bus.
    static std::unique_ptr<SystemEvents> createDefault(QObject* parent = nullptr);

signals:
    void willSleep();
    void didWake();
    void sessionResigned();
    void sessionBecameActive();

protected:
    // Records a new session state and tells when it stopped or became the active one.
    void updateSession(std::optional<Session> session);

private:
    std::optional<Session> session_;
};

} // namespace quarno
