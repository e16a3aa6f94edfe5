#pragma once

#include "QuarnoTestSupport/PrivateBus.h"

#include <QDBusConnection>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace quarno::test {

// A notification server on a private bus that records every Notify call and answers as
// the test says: with ids counting from 1 (a replaced id is kept), with an error, or not
// at all.
class FakeNotificationServer {
public:
    enum class Answer { ids, error, never };

    struct Call {
        QString appName;
        quint32 replaces = 0;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        qint32 timeout = 0;
        quint32 id = 0; // the id answered, 0 when none was
    };

    explicit FakeNotificationServer(PrivateBus& bus,
                                    QStringList capabilities = {QStringLiteral("actions"), QStringLiteral("body")});
    ~FakeNotificationServer();

    bool isRunning() const { return registered_; }
    Answer answer = Answer::ids;
    const std::vector<Call>& calls() const { return calls_; }
    int capabilityQuestions() const { return capabilityQuestions_; }

    // Sends ActionInvoked as a server does when the user picks an action.
    void invoke(quint32 id, const QString& action);

private:
    bool handle(const QDBusMessage& message, const QDBusConnection& connection);

    PrivateBus& bus_;
    QDBusConnection connection_;
    QStringList capabilities_;
    std::vector<Call> calls_;
    int capabilityQuestions_ = 0;
    quint32 next_ = 1;
    bool registered_ = false;
    std::unique_ptr<ScriptedBusObject> object_;
};

} // namespace quarno::test
