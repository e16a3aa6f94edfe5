#include "QuarnoPlatform/Linux/LogindSystemEvents.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QVariantMap>

#include <unistd.h>

namespace quarno {

namespace {
const QString service = QStringLiteral("org.freedesktop.login1");
const QString managerPath = QStringLiteral("/org/freedesktop/login1");
const QString managerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
} // namespace

std::unique_ptr<SystemEvents> SystemEvents::createDefault(QObject* parent) {
    return std::make_unique<LogindSystemEvents>(QDBusConnection::systemBus(), parent);
}

LogindSystemEvents::LogindSystemEvents(QDBusConnection bus, QObject* parent) : SystemEvents(parent), bus_(bus) {
    if (!bus_.isConnected()) return;
    bus_.connect(service, managerPath, managerInterface, QStringLiteral("PrepareForSleep"), this,
                 SLOT(prepareForSleep(QDBusMessage)));
    findSession();
}

void LogindSystemEvents::prepareForSleep(const QDBusMessage& message) {
    const auto arguments = message.arguments();
    if (arguments.isEmpty()) return;
    if (arguments.front().toBool()) emit willSleep();
    else emit didWake();
}

void LogindSystemEvents::findSession() {
    auto call = QDBusMessage::createMethodCall(service, managerPath, managerInterface, QStringLiteral("GetSessionByPID"));
    call << static_cast<uint>(::getpid());
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, 2000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        QDBusPendingReply<QDBusObjectPath> reply = *w;
        // A process started outside any session (a terminal of another seat, a service)
        // still belongs to the user's graphical session, which "auto" names.
        sessionPath_ = reply.isValid() ? reply.value().path() : QStringLiteral("/org/freedesktop/login1/session/auto");
        bus_.connect(service, sessionPath_, propertiesInterface, QStringLiteral("PropertiesChanged"), this,
                     SLOT(sessionPropertiesChanged(QDBusMessage)));
        readSession();
    });
}

void LogindSystemEvents::readSession() {
    auto call = QDBusMessage::createMethodCall(service, sessionPath_, propertiesInterface, QStringLiteral("GetAll"));
    call << sessionInterface;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, 2000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        QDBusPendingReply<QVariantMap> reply = *w;
        if (!reply.isValid()) {
            updateSession(std::nullopt);
            return;
        }
        const QVariantMap properties = reply.value();
        const QVariant locked = properties.value(QStringLiteral("LockedHint"));
        const QVariant active = properties.value(QStringLiteral("Active"));
        if (locked.typeId() != QMetaType::Bool || active.typeId() != QMetaType::Bool) {
            updateSession(std::nullopt);
            return;
        }
        updateSession(Session{locked.toBool(), active.toBool()});
    });
}

void LogindSystemEvents::sessionPropertiesChanged(const QDBusMessage&) {
    // The signal may carry only invalidated names; reading both again is cheap and rare.
    readSession();
}

} // namespace quarno
