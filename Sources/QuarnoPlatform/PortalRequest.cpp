/*
 * Predicts the object path of a desktop-portal request and tells replies that mean a missing
 * portal from other errors.
 */
#include "QuarnoPlatform/PortalRequest.h"

#include <QStringList>

namespace quarno::PortalRequest {

// Connection ":1.42" with token "t7" gives a path ending in "request/1_42/t7". Knowing it
// beforehand lets a caller subscribe to the response before making the call.
QString path(const QDBusConnection& bus, const QString& token) {
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
}

bool meansNoPortal(const QDBusMessage& reply) {
    static const QStringList names = {
        QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"),
        QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"),
    };
    return reply.type() == QDBusMessage::ErrorMessage && names.contains(reply.errorName());
}

} // namespace quarno::PortalRequest
