/*
 * Plays the login manager over D-Bus: it answers method calls about one session and sends the
 * signals that report its changes. The constructor claims the service name and routes calls on the
 * root path and below to `handle`, which decides by path, member and the chosen `Lookup`. The
 * setters store a flag and then announce it through `changed`, so property reads and signals draw
 * on the same state. Clients see answers only while the event loop runs.
 */
#include "QuarnoTestSupport/FakeLogind.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QVariantMap>

namespace quarno::test {

namespace {
const QString service = QStringLiteral("org.freedesktop.login1");
const QString root = QStringLiteral("/org/freedesktop/login1");
const QString autoPath = QStringLiteral("/org/freedesktop/login1/session/auto");
const QString userPath = QStringLiteral("/org/freedesktop/login1/user/_1000");
const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// The user's Display property as a D-Bus structure of a session id and an object path; the two
// operators below must write and read the fields in this order.
struct DisplaySession {
    QString id;
    QDBusObjectPath path;
};
QDBusArgument& operator<<(QDBusArgument& argument, const DisplaySession& value) {
    argument.beginStructure();
    argument << value.id << value.path;
    argument.endStructure();
    return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, DisplaySession& value) {
    argument.beginStructure();
    argument >> value.id >> value.path;
    argument.endStructure();
    return argument;
}
} // namespace

} // namespace quarno::test

// Has to stand at global scope, which is why the namespace closes and reopens around it, and
// before the first `QVariant::fromValue` of the type.
Q_DECLARE_METATYPE(quarno::test::DisplaySession)

namespace quarno::test {

FakeLogind::FakeLogind(PrivateBus& bus, Lookup lookup)
    : bus_(bus), connection_(bus.connect(QStringLiteral("fake-logind"))), lookup_(lookup) {
    // Without this registration Qt D-Bus cannot marshal the structure into a reply.
    qDBusRegisterMetaType<DisplaySession>();
    object_ = std::make_unique<ScriptedBusObject>(
        QString(), [this](const QDBusMessage& m, const QDBusConnection& c) { return handle(m, c); });
    // `SubPath` brings calls for the session and user paths to the same object. The object is in
    // place before the name is claimed, so a client that sees the name can already call it. If the
    // first step fails, the name is not requested.
    registered_ = connection_.registerVirtualObject(root, object_.get(), QDBusConnection::SubPath) &&
                  connection_.registerService(service);
}

// The path is unregistered while `object_` still exists. `bus_` is a reference, so the bus must
// outlive this object.
FakeLogind::~FakeLogind() {
    connection_.unregisterObject(root);
    bus_.disconnect(QStringLiteral("fake-logind"));
}

// Returns true once a reply or an error has been sent, and false for a message it does not answer.
bool FakeLogind::handle(const QDBusMessage& message, const QDBusConnection& connection) {
    const QString member = message.member();
    const QString path = message.path();
    const auto arguments = message.arguments();
    auto reply = [&](const QVariant& value) {
        connection.send(message.createReply(value));
        return true;
    };
    auto fail = [&](const QString& name) {
        connection.send(message.createErrorReply(name, QStringLiteral("no such thing here")));
        return true;
    };
    const QString session = QStringLiteral("org.freedesktop.login1.NoSuchSession");
    if (path == root && member == QLatin1String("GetSessionByPID")) {
        if (lookup_ == Lookup::byPid) return reply(QVariant::fromValue(QDBusObjectPath(realPath)));
        return fail(QStringLiteral("org.freedesktop.login1.NoSessionForPID"));
    }
    if (path == root && member == QLatin1String("GetSession")) {
        // Answers for id "2" under any `Lookup`, and "auto" is no id here. The path's last element
        // `_32` is the same id escaped, 0x32 being the character '2'.
        if (arguments.value(0).toString() == QLatin1String("2"))
            return reply(QVariant::fromValue(QDBusObjectPath(realPath)));
        return fail(session);
    }
    if (path == root && member == QLatin1String("GetUser"))
        return reply(QVariant::fromValue(QDBusObjectPath(userPath)));
    // The methods above are matched by path and member alone; from here on, only property calls
    // are answered.
    if (message.interface() != propertiesInterface) return false;

    const bool sessionObject = path == realPath || (path == autoPath && lookup_ == Lookup::throughAuto);
    // Tested before the session check, because the user's path is not a session object and would
    // get NoSuchSession there.
    if (path == userPath && member == QLatin1String("Get") &&
        arguments.value(1).toString() == QLatin1String("Display")) {
        // An object path cannot be empty in D-Bus, so "no display session" is an empty id with the
        // path "/".
        const DisplaySession display = lookup_ == Lookup::displayOnly
                                           ? DisplaySession{QStringLiteral("2"), QDBusObjectPath(realPath)}
                                           : DisplaySession{QString(), QDBusObjectPath(QStringLiteral("/"))};
        // `Get` returns a variant, so the value is wrapped in `QDBusVariant`; a bare structure
        // would change the reply's signature.
        return reply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(display))));
    }
    if (!sessionObject) return fail(session);
    if (member == QLatin1String("Get")) {
        const QString name = arguments.value(1).toString();
        if (name == QLatin1String("Id")) return reply(QVariant::fromValue(QDBusVariant(QStringLiteral("2"))));
        if (name == QLatin1String("LockedHint")) return reply(QVariant::fromValue(QDBusVariant(locked_)));
        if (name == QLatin1String("Active")) return reply(QVariant::fromValue(QDBusVariant(active_)));
        return fail(QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"));
    }
    if (member == QLatin1String("GetAll")) {
        // The values need no wrapping here: a `QVariantMap` is marshalled as a map from string to
        // variant.
        QVariantMap all{{QStringLiteral("Id"), QStringLiteral("2")},
                        {QStringLiteral("LockedHint"), locked_},
                        {QStringLiteral("Active"), active_}};
        return reply(all);
    }
    return false;
}

void FakeLogind::changed(const QString& name, bool value) {
    auto signal = QDBusMessage::createSignal(realPath, propertiesInterface, QStringLiteral("PropertiesChanged"));
    // The arguments are the interface, the changed values and the invalidated names, of which
    // there are none.
    signal << sessionInterface << QVariantMap{{name, value}} << QStringList();
    connection_.send(signal);
}

void FakeLogind::setLocked(bool locked) {
    // Stored before the signal goes out, so a client that reads the property in response gets the
    // new value. The signal is sent even when the value is unchanged.
    locked_ = locked;
    changed(QStringLiteral("LockedHint"), locked);
}

void FakeLogind::setActive(bool active) {
    active_ = active;
    changed(QStringLiteral("Active"), active);
}

// True announces that sleep is about to begin, false that it is over. No state is kept, so the
// caller sends both halves.
void FakeLogind::sleep(bool starting) {
    auto signal = QDBusMessage::createSignal(root, QStringLiteral("org.freedesktop.login1.Manager"),
                                             QStringLiteral("PrepareForSleep"));
    signal << starting;
    connection_.send(signal);
}

} // namespace quarno::test

namespace quarno::test {

void FakeLogind::requestLock(bool lock) {
    connection_.send(QDBusMessage::createSignal(realPath, sessionInterface,
                                                lock ? QStringLiteral("Lock") : QStringLiteral("Unlock")));
}

} // namespace quarno::test
