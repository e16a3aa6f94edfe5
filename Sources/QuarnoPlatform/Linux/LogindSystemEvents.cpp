/*
 * Turns logind's D-Bus signals and properties into sleep, wake and session-state reports.
 * Construction starts a chain of asynchronous calls that looks for a session path in up to three
 * ways, each step continuing from the reply callback of the one before. Once a path is found,
 * followSession subscribes to it and readSession fetches its flags. Changes in the flags, the Lock
 * signal or the screen saver end in publish, which merges logind_, lockSignal_ and the screen
 * saver's state into one Session.
 */
#include "QuarnoPlatform/Linux/LogindSystemEvents.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QVariantMap>

#include <unistd.h>

namespace quarno {

namespace {
const QString service = QStringLiteral("org.freedesktop.login1");
const QString managerPath = QStringLiteral("/org/freedesktop/login1");
const QString autoSessionPath = QStringLiteral("/org/freedesktop/login1/session/auto");
const QString managerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString userInterface = QStringLiteral("org.freedesktop.login1.User");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
// In milliseconds. A step that gets no answer in two seconds receives an error message instead,
// and so moves on to the next way of searching.
constexpr int callTimeout = 2000;

bool isReply(const QDBusMessage& message) { return message.type() == QDBusMessage::ReplyMessage; }

// An object path answer, or an empty text.
QString pathOf(const QDBusMessage& reply) {
    // An error message can carry one argument too, its text, so the message type is tested and not
    // just the count.
    if (!isReply(reply) || reply.arguments().size() != 1) return {};
    const QVariant value = reply.arguments().constFirst();
    if (value.metaType() != QMetaType::fromType<QDBusObjectPath>()) return {};
    return value.value<QDBusObjectPath>().path();
}

// The value inside a Properties.Get answer.
QVariant propertyOf(const QDBusMessage& reply) {
    // A failed Get gives an invalid QVariant, which callers then see as an empty text or as a type
    // that does not match.
    if (!isReply(reply) || reply.arguments().size() != 1) return {};
    return reply.arguments().constFirst().value<QDBusVariant>().variant();
}

QDBusMessage getProperty(const QString& path, const QString& interface, const QString& name) {
    auto message = QDBusMessage::createMethodCall(service, path, propertiesInterface, QStringLiteral("Get"));
    message << interface << name;
    return message;
}

} // namespace

std::unique_ptr<SystemEvents> SystemEvents::createDefault(QObject* parent) {
    return std::make_unique<LogindSystemEvents>(QDBusConnection::systemBus(), QDBusConnection::sessionBus(), ::getpid(),
                                                ::getuid(), parent);
}

// A connection looked up by a name that was never connected reports isConnected() as false, so the
// main constructor skips the screen saver.
LogindSystemEvents::LogindSystemEvents(QDBusConnection bus, QObject* parent)
    : LogindSystemEvents(bus, QDBusConnection(QStringLiteral("no session bus")), ::getpid(), ::getuid(), parent) {}

LogindSystemEvents::LogindSystemEvents(QDBusConnection bus, QDBusConnection sessionBus, pid_t pid, uid_t uid,
                                       QObject* parent)
    : SystemEvents(parent), bus_(bus), pid_(pid), uid_(uid) {
    // Without the system bus nothing is subscribed and no search starts, so searchEnded_ stays
    // false.
    if (!bus_.isConnected()) return;
    if (sessionBus.isConnected()) {
        screenSaver_ = new ScreenSaverActivity(sessionBus, this);
        connect(screenSaver_, &ScreenSaverActivity::changed, this, &LogindSystemEvents::publish);
    }
    // This signal belongs to the manager, not to a session, so sleep and wake are reported even
    // when no session is found.
    bus_.connect(service, managerPath, managerInterface, QStringLiteral("PrepareForSleep"), this,
                 SLOT(prepareForSleep(QDBusMessage)));
    findSessionByPid();
}

// Errors and timeouts reach `done` as well, so each callback has to test the message type. The
// watcher is a child of this object, which is also the connection's context: destroying the object
// drops the answers still to come, and a captured `this` is not used after that.
void LogindSystemEvents::call(QDBusMessage message, std::function<void(const QDBusMessage&)> done) {
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(message, callTimeout), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [done = std::move(done)](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        done(w->reply());
    });
}

void LogindSystemEvents::prepareForSleep(const QDBusMessage& message) {
    const auto arguments = message.arguments();
    // The flag is true before sleep and false after waking. A message without it is ignored, since
    // a missing value read as false would report a wake.
    if (arguments.isEmpty()) return;
    if (arguments.front().toBool()) emit willSleep();
    else emit didWake();
}

void LogindSystemEvents::findSessionByPid() {
    auto message =
        QDBusMessage::createMethodCall(service, managerPath, managerInterface, QStringLiteral("GetSessionByPID"));
    // The method takes a D-Bus unsigned 32-bit integer; a signed value would go out under another
    // signature and not match.
    message << static_cast<uint>(pid_);
    call(message, [this](const QDBusMessage& reply) {
        const QString path = pathOf(reply);
        // A program started by the user's service manager runs outside every session.
        if (path.isEmpty()) findSessionThroughAuto();
        else followSession(path);
    });
}

// Reads the session's Id through the alias and then asks the manager for the object with that Id,
// because only the real path can be subscribed to. A failure in either step leads on to the user's
// display session.
void LogindSystemEvents::findSessionThroughAuto() {
    call(getProperty(autoSessionPath, sessionInterface, QStringLiteral("Id")), [this](const QDBusMessage& reply) {
        const QString id = propertyOf(reply).toString();
        if (id.isEmpty()) {
            findDisplaySession();
            return;
        }
        auto message =
            QDBusMessage::createMethodCall(service, managerPath, managerInterface, QStringLiteral("GetSession"));
        message << id;
        call(message, [this](const QDBusMessage& answer) {
            const QString path = pathOf(answer);
            if (path.isEmpty()) findDisplaySession();
            else followSession(path);
        });
    });
}

void LogindSystemEvents::findDisplaySession() {
    auto message = QDBusMessage::createMethodCall(service, managerPath, managerInterface, QStringLiteral("GetUser"));
    message << static_cast<uint>(uid_);
    call(message, [this](const QDBusMessage& reply) {
        const QString user = pathOf(reply);
        if (user.isEmpty()) {
            // This was the last way to search. The flag is set before publish, so whatever
            // updateSession runs already sees the search as ended.
            searchEnded_ = true;
            logind_.reset();
            publish();
            return;
        }
        call(getProperty(user, userInterface, QStringLiteral("Display")), [this](const QDBusMessage& answer) {
            // Display is a (session id, object path) pair; an empty id means none.
            QString path;
            const QVariant display = propertyOf(answer);
            if (display.metaType() == QMetaType::fromType<QDBusArgument>()) {
                // The const matters: on a const QDBusArgument beginStructure and endStructure
                // read, while the overloads for a non-const one write.
                const auto argument = display.value<QDBusArgument>();
                // Qt hands over an unregistered struct still packed. The signature is compared
                // first, because extracting a text and a path from anything else would fail.
                if (argument.currentSignature() == QLatin1String("(so)")) {
                    QString id;
                    QDBusObjectPath object;
                    argument.beginStructure();
                    argument >> id >> object;
                    argument.endStructure();
                    if (!id.isEmpty()) path = object.path();
                }
            }
            if (path.isEmpty()) {
                searchEnded_ = true;
                logind_.reset();
                publish();
            } else {
                followSession(path);
            }
        });
    });
}

// Subscribes before reading, so a change that falls between the two is not lost: its signal starts
// another read, which replaces the first.
void LogindSystemEvents::followSession(const QString& path) {
    sessionPath_ = path;
    bus_.connect(service, sessionPath_, propertiesInterface, QStringLiteral("PropertiesChanged"), this,
                 SLOT(sessionPropertiesChanged(QDBusMessage)));
    bus_.connect(service, sessionPath_, sessionInterface, QStringLiteral("Lock"), this, SLOT(lockSignalled()));
    bus_.connect(service, sessionPath_, sessionInterface, QStringLiteral("Unlock"), this, SLOT(unlockSignalled()));
    readSession();
}

void LogindSystemEvents::readSession() {
    auto message = QDBusMessage::createMethodCall(service, sessionPath_, propertiesInterface, QStringLiteral("GetAll"));
    message << sessionInterface;
    // With reads 1 and 2 both out, the answer to read 1 finds the counter at 2 and is dropped, so
    // an old state cannot overwrite a newer one.
    const quint64 generation = ++readGeneration_;
    call(message, [this, generation](const QDBusMessage& reply) {
        if (generation != readGeneration_) return;
        searchEnded_ = true;
        // Stays empty when the call failed or either flag is missing or not a bool. The state then
        // becomes unknown instead of keeping the previous reading.
        std::optional<Session> reading;
        if (isReply(reply) && reply.arguments().size() == 1) {
            const QVariantMap properties = qdbus_cast<QVariantMap>(reply.arguments().constFirst());
            const QVariant locked = properties.value(QStringLiteral("LockedHint"));
            const QVariant active = properties.value(QStringLiteral("Active"));
            if (locked.typeId() == QMetaType::Bool && active.typeId() == QMetaType::Bool)
                reading = Session{locked.toBool(), active.toBool()};
        }
        logind_ = reading;
        publish();
    });
}

void LogindSystemEvents::lockSignalled() {
    // Kept apart from logind_, so a read that finds LockedHint false does not undo it. Only Unlock
    // or a change message that carries LockedHint as false clears it.
    lockSignal_ = true;
    publish();
}

void LogindSystemEvents::unlockSignalled() {
    lockSignal_ = false;
    publish();
}

void LogindSystemEvents::publish() {
    // Without a reading from logind the whole state is unknown, whatever the Lock signal or the
    // screen saver says.
    if (!logind_) {
        updateSession(std::nullopt);
        return;
    }
    // Works on a copy, so logind_ keeps logind's own answer. With LockedHint false and lockSignal_
    // true the published session is locked, and it can return to unlocked later without a new
    // read.
    Session session = *logind_;
    session.locked = session.locked || lockSignal_ || (screenSaver_ && screenSaver_->active());
    updateSession(session);
}

void LogindSystemEvents::sessionPropertiesChanged(const QDBusMessage& message) {
    const auto arguments = message.arguments();
    if (arguments.isEmpty() || arguments.constFirst().toString() != sessionInterface) return;
    // A locker that reports its end in the flag has ended whatever Lock began, even when
    // the flag rose and fell between two reads.
    const QVariant hint = qdbus_cast<QVariantMap>(arguments.value(1)).value(QStringLiteral("LockedHint"));
    if (hint.typeId() == QMetaType::Bool && !hint.toBool()) lockSignal_ = false;
    // The signal may carry only invalidated names; reading both again is cheap and rare.
    readSession();
}

} // namespace quarno
