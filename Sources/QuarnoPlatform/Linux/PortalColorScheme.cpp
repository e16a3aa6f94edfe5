/*
 * Keeps the desktop's dark or light preference current from the settings portal. The constructor
 * subscribes to the change signal and then sends one asynchronous read; values from both pass
 * through fromPortalValue into update, which stores them and emits changed() only on a difference.
 * Until a usable value arrives, preferred() is empty.
 */
#include "QuarnoPlatform/Linux/PortalColorScheme.h"
#include "QuarnoPlatform/Linux/PortalVariant.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace quarno {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");

} // namespace

PortalColorScheme::PortalColorScheme(QDBusConnection bus, QObject* parent) : SystemColorScheme(parent) {
    if (!bus.isConnected()) return;
    // Subscribed before the read is sent, so a change made in between still arrives.
    bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                SLOT(settingChanged(QDBusMessage)));
    // "Read" rather than "ReadOne": older portals only have the first.
    QDBusMessage call =
        QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, QStringLiteral("Read"));
    call << appearanceGroup << colorSchemeKey;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusMessage reply = finished->reply();
        // A change signalled meanwhile is newer than this answer.
        if (changedSinceRead_ || reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return;
        update(fromPortalValue(reply.arguments().constFirst()));
    });
}

std::optional<ColorScheme> PortalColorScheme::preferred() const { return preferred_; }

std::optional<ColorScheme> PortalColorScheme::fromPortalValue(const QVariant& value) {
    const QVariant current = unwrapPortalVariant(value);
    const QMetaType type = current.metaType();
    // The type is tested first because toLongLong would also convert a text such as "1" or a bool,
    // and so report a scheme the portal never sent.
    if (type != QMetaType::fromType<uint>() && type != QMetaType::fromType<int>()) return std::nullopt;
    switch (current.toLongLong()) {
    case 1:
        return ColorScheme::dark;
    case 2:
        return ColorScheme::light;
    default:
        return std::nullopt;
    }
}

void PortalColorScheme::settingChanged(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() != 3 || arguments[0].toString() != appearanceGroup ||
        arguments[1].toString() != colorSchemeKey)
        return;
    // Set whatever the value is, so even a signal meaning no preference outranks a read answer
    // that comes later.
    changedSinceRead_ = true;
    update(fromPortalValue(arguments[2]));
}

void PortalColorScheme::update(std::optional<ColorScheme> scheme) {
    // The optionals are compared whole: going from dark to no preference counts as a change, a
    // repeated dark does not.
    if (scheme == preferred_) return;
    preferred_ = scheme;
    emit changed();
}

} // namespace quarno
