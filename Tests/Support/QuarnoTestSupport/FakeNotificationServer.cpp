/*
 * Answers desktop notification calls over D-Bus and keeps what was sent for later inspection.
 * Calls reach `handle`, which consults the public `answer` at that moment, so a change applies
 * from the next call on. `invoke` works the other way and sends a signal to the clients.
 */
#include "QuarnoTestSupport/FakeNotificationServer.h"

#include <QDBusArgument>
#include <QDBusMetaType>

namespace quarno::test {

namespace {
const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString connectionName = QStringLiteral("fake-notifications");

// The map may arrive ready-made or as a still marshalled argument. Values wrapped in
// `QDBusVariant` are unwrapped so that readers see plain ones; other types give an empty map.
QVariantMap hintsOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QVariantMap) return value.toMap();
    QVariantMap map;
    if (value.canConvert<QDBusArgument>()) value.value<QDBusArgument>() >> map;
    for (auto it = map.begin(); it != map.end(); ++it)
        if (it->canConvert<QDBusVariant>()) *it = it->value<QDBusVariant>().variant();
    return map;
}
} // namespace

FakeNotificationServer::FakeNotificationServer(PrivateBus& bus, QStringList capabilities)
    : bus_(bus), connection_(bus.connect(connectionName)), capabilities_(std::move(capabilities)) {
    object_ = std::make_unique<ScriptedBusObject>(
        QString(), [this](const QDBusMessage& m, const QDBusConnection& c) { return handle(m, c); });
    registered_ = connection_.registerVirtualObject(path, object_.get()) && connection_.registerService(service);
}

FakeNotificationServer::~FakeNotificationServer() {
    connection_.unregisterObject(path);
    bus_.disconnect(connectionName);
}

// The id is not checked against the recorded calls, so a signal for an unknown notification can be
// sent too.
void FakeNotificationServer::invoke(quint32 id, const QString& action) {
    auto signal = QDBusMessage::createSignal(path, service, QStringLiteral("ActionInvoked"));
    signal << id << action;
    connection_.send(signal);
}

bool FakeNotificationServer::handle(const QDBusMessage& message, const QDBusConnection& connection) {
    if (message.interface() != service) return false;
    if (message.member() == QLatin1String("GetCapabilities")) {
        ++capabilityQuestions_;
        // Handled but unanswered, so the caller waits until its own timeout. The question has
        // already been counted.
        if (answer == Answer::never) return true;
        connection.send(message.createReply(capabilities_));
        return true;
    }
    if (message.member() != QLatin1String("Notify")) return false;
    const auto arguments = message.arguments();
    if (arguments.size() != 8) return false;
    Call call{arguments[0].toString(), arguments[1].toUInt(),       arguments[2].toString(), arguments[3].toString(),
              arguments[4].toString(), arguments[5].toStringList(), hintsOf(arguments[6]),   arguments[7].toInt()};
    // Three calls replacing 0, 1 and 0 get the ids 1, 1 and 2: a replacement uses up no new
    // number. The id is set before the call is copied into the list, and stays 0 for the other
    // answers.
    if (answer == Answer::ids) call.id = call.replaces ? call.replaces : next_++;
    calls_.push_back(call);
    // The id stays a `quint32`, so the reply carries the unsigned type that Notify returns.
    if (answer == Answer::ids) connection.send(message.createReply(QVariant::fromValue(call.id)));
    if (answer == Answer::error)
        connection.send(
            message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.Failed"), QStringLiteral("refused")));
    return true;
}

} // namespace quarno::test
