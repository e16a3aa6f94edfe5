#pragma once

#include "QuarnoPlatform/DesktopNotifications.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace quarno {

// org.freedesktop.Notifications on the session bus. Every call is asynchronous and
// given up after `timeout`. The server's capabilities are asked once per server: a body
// is escaped for servers that read markup in it.
class FreedesktopNotifications final : public DesktopNotifications {
    Q_OBJECT
public:
    static constexpr int timeout = 2000; // milliseconds
    static inline const QString service = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString path = QStringLiteral("/org/freedesktop/Notifications");

    // `appName` names the app, `appIcon` its icon in the theme, `desktopEntry` its desktop
    // file without ".desktop".
    FreedesktopNotifications(QDBusConnection bus, QString appName, QString appIcon, QString desktopEntry,
                             QObject* parent = nullptr);
    ~FreedesktopNotifications() override;

    void notify(const Notice& notice, std::function<void(std::optional<quint32>)> done) override;

    // The body as sent to a server with or without markup in bodies.
    static QString bodyText(const QString& body, bool markup);

private slots:
    void actionMessage(const QDBusMessage& message);

private:
    void send(const Notice& notice, std::function<void(std::optional<quint32>)> done);

    QDBusConnection bus_;
    QString appName_;
    QString appIcon_;
    QString desktopEntry_;
    // Unknown until the server said; forgotten when the server changes.
    std::optional<QStringList> capabilities_;
    // Notices held while the capabilities are being asked.
    std::vector<std::pair<Notice, std::function<void(std::optional<quint32>)>>> waiting_;
};

} // namespace quarno
