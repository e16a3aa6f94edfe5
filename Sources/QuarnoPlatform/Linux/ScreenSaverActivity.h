#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>

#include <map>

namespace quarno {

// The desktop's screen savers on the session bus (org.freedesktop.ScreenSaver, served by
// KDE's and others' lockers, and org.gnome.ScreenSaver): whether any says it is active,
// followed through ActiveChanged. Nothing is started to ask: a saver that is not
// running counts as inactive. Main thread only.
class ScreenSaverActivity final : public QObject {
    Q_OBJECT
public:
    explicit ScreenSaverActivity(QDBusConnection bus, QObject* parent = nullptr);

    bool active() const;

signals:
    void changed();

private slots:
    void activeChanged(const QDBusMessage& message);

private:
    void set(const QString& interface, bool active);

    QDBusConnection bus_;
    // By interface; a signal makes any answer still on its way out of date.
    std::map<QString, bool> active_;
    std::map<QString, quint64> generation_;
};

} // namespace quarno
