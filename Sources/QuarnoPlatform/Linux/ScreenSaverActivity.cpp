/*
 * Tracks two screen saver interfaces on one bus and reports whether either is active. The
 * constructor subscribes to ActiveChanged, watches each service for leaving the bus and then sends
 * an asynchronous GetActive for the starting value. These three sources all end in set(), which
 * emits changed() only when the combined answer flips.
 */
#include "QuarnoPlatform/Linux/ScreenSaverActivity.h"

#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>

#include <algorithm>

namespace quarno {

namespace {

struct Saver {
    QString service;
    QString path;
};

// Interface and bus name are the same for both.
const std::map<QString, Saver>& savers() {
    static const std::map<QString, Saver> all = {
        {QStringLiteral("org.freedesktop.ScreenSaver"),
         {QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver")}},
        {QStringLiteral("org.gnome.ScreenSaver"),
         {QStringLiteral("org.gnome.ScreenSaver"), QStringLiteral("/org/gnome/ScreenSaver")}},
    };
    return all;
}

} // namespace

ScreenSaverActivity::ScreenSaverActivity(QDBusConnection bus, QObject* parent) : QObject(parent), bus_(bus) {
    if (!bus_.isConnected()) return;
    for (const auto& [interface, saver] : savers()) {
        // From any sender and path: lockers serve the interface under more than one path.
        bus_.connect(QString(), QString(), interface, QStringLiteral("ActiveChanged"), this,
                     SLOT(activeChanged(QDBusMessage)));
        // A saver that exits while active may send no last signal, so losing its bus name counts
        // as inactive.
        auto* owner = new QDBusServiceWatcher(saver.service, bus_, QDBusServiceWatcher::WatchForUnregistration, this);
        connect(owner, &QDBusServiceWatcher::serviceUnregistered, this,
                [this, interface = interface] { set(interface, false); });

        auto call = QDBusMessage::createMethodCall(saver.service, saver.path, interface, QStringLiteral("GetActive"));
        call.setAutoStartService(false);
        // The signal is newer than a reply still under way. If 0 is taken here and ActiveChanged
        // raises the count to 1, the late reply no longer matches and is dropped.
        const quint64 generation = generation_[interface];
        auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, 2000), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this, interface = interface, generation](QDBusPendingCallWatcher* w) {
                    w->deleteLater();
                    const QDBusMessage reply = w->reply();
                    if (generation != generation_[interface] || reply.type() != QDBusMessage::ReplyMessage) return;
                    // An empty reply gives an invalid QVariant here, which fails the type check
                    // below.
                    const QVariant value = reply.arguments().value(0);
                    if (value.typeId() == QMetaType::Bool) set(interface, value.toBool());
                });
    }
}

bool ScreenSaverActivity::active() const {
    return std::any_of(active_.begin(), active_.end(), [](const auto& each) { return each.second; });
}

void ScreenSaverActivity::activeChanged(const QDBusMessage& message) {
    const auto arguments = message.arguments();
    if (arguments.size() != 1 || arguments[0].typeId() != QMetaType::Bool) return;
    ++generation_[message.interface()];
    set(message.interface(), arguments[0].toBool());
}

void ScreenSaverActivity::set(const QString& interface, bool active) {
    // Compares the combined answer: if both savers are active and one ends, nothing is emitted.
    const bool before = this->active();
    active_[interface] = active;
    if (this->active() != before) emit changed();
}

} // namespace quarno
