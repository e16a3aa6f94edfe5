#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>

// What every desktop-portal call shares: where its Request object will be, and whether an error
// reply means that no portal (or no back end for the interface) is there at all.
namespace quarno::PortalRequest {

// The Request object the portal makes for `token` on behalf of this connection.
QString path(const QDBusConnection& bus, const QString& token);

bool meansNoPortal(const QDBusMessage& reply);

} // namespace quarno::PortalRequest
