#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace quarno {

// The desktop's notification server: shows a notice, replaces an earlier one by its id,
// and reports the user's choice of one of its actions. Main thread only; nothing blocks.
class DesktopNotifications : public QObject {
    Q_OBJECT
public:
    struct Notice {
        QString summary; // plain text
        QString body;    // plain text; made safe for servers that read markup
        bool critical = false;
        // Pairs of action key and title, in the order shown.
        std::vector<std::pair<QString, QString>> actions;
        // The id of the notice this one replaces; 0 for a new one.
        quint32 replaces = 0;
    };

    using QObject::QObject;

    // `done` gets the server's id for the notice, or nothing when no server took it: none
    // is running, it answered with an error, or it did not answer within two seconds.
    virtual void notify(const Notice& notice, std::function<void(std::optional<quint32>)> done) = 0;

    // The session's server. `appName` names the app; `identifier` is its icon in the theme
    // and its desktop file without ".desktop".
    static std::unique_ptr<DesktopNotifications> createDefault(const QString& appName, const QString& identifier);

signals:
    void actionInvoked(quint32 id, const QString& action);
};

} // namespace quarno
