/*
 * Sends notices to the desktop's notification server and passes its action signals on. The first
 * notice triggers a question about the server's capabilities, and notices wait in a queue until
 * the answer decides how bodies are written. Later notices go out directly, until the server's bus
 * name changes owner and the question is asked anew. Results reach the caller through the done
 * callback: the server's id on success, nullopt on failure.
 */
#include "QuarnoPlatform/Linux/FreedesktopNotifications.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QPointer>
#include <QVariantMap>

namespace quarno {

std::unique_ptr<DesktopNotifications> DesktopNotifications::createDefault(const QString& appName,
                                                                          const QString& identifier) {
    return std::make_unique<FreedesktopNotifications>(QDBusConnection::sessionBus(), appName, identifier, identifier);
}

FreedesktopNotifications::FreedesktopNotifications(QDBusConnection bus, QString appName, QString appIcon,
                                                   QString desktopEntry, QObject* parent)
    : DesktopNotifications(parent), bus_(std::move(bus)), appName_(std::move(appName)), appIcon_(std::move(appIcon)),
      desktopEntry_(std::move(desktopEntry)) {
    if (!bus_.isConnected()) return;
    bus_.connect(service, path, service, QStringLiteral("ActionInvoked"), this, SLOT(actionMessage(QDBusMessage)));
    auto* watcher = new QDBusServiceWatcher(service, bus_, QDBusServiceWatcher::WatchForOwnerChange, this);
    // The next owner may be a different server with other capabilities, so the next notice has to
    // ask again.
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, [this] { capabilities_.reset(); });
}

FreedesktopNotifications::~FreedesktopNotifications() {
    if (bus_.isConnected())
        bus_.disconnect(service, path, service, QStringLiteral("ActionInvoked"), this,
                        SLOT(actionMessage(QDBusMessage)));
}

QString FreedesktopNotifications::bodyText(const QString& body, bool markup) {
    // With markup, "a < b" is sent as "a &lt; b", so that it shows as typed; without markup, the
    // entity itself would show.
    return markup ? body.toHtmlEscaped() : body;
}

void FreedesktopNotifications::notify(const Notice& notice, std::function<void(std::optional<quint32>)> done) {
    if (!bus_.isConnected()) {
        done(std::nullopt);
        return;
    }
    if (capabilities_) {
        send(notice, std::move(done));
        return;
    }
    // Queued before the size check: a size of 1 means this notice is the one that must ask.
    waiting_.emplace_back(notice, std::move(done));
    if (waiting_.size() > 1) return; // the question is asked already
    auto call = QDBusMessage::createMethodCall(service, path, service, QStringLiteral("GetCapabilities"));
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, timeout), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<QStringList> reply = *finished;
        // Emptied before any callback runs, because a callback may call notify again, which would
        // otherwise grow the list during the loop.
        auto waiting = std::move(waiting_);
        waiting_.clear();
        // After an error the capabilities stay unknown: the held notices get nullopt, and the next
        // notify asks again.
        if (!reply.isError()) capabilities_ = reply.value();
        for (auto& [held, answer] : waiting) {
            if (capabilities_) send(held, std::move(answer));
            else answer(std::nullopt);
        }
    });
}

void FreedesktopNotifications::send(const Notice& notice, std::function<void(std::optional<quint32>)> done) {
    // Needs known capabilities; both callers check that first.
    const bool markup = capabilities_->contains(QStringLiteral("body-markup"));
    QStringList actions;
    // The protocol wants a flat list of alternating keys and titles: two actions make four
    // strings.
    for (const auto& [key, title] : notice.actions) actions << key << title;
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), desktopEntry_);
    // The urgency hint is a byte in the protocol, hence the uchar: 2 is critical, 1 normal.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(static_cast<uchar>(notice.critical ? 2 : 1)));
    auto call = QDBusMessage::createMethodCall(service, path, service, QStringLiteral("Notify"));
    // The order and types must match the Notify signature. The closing -1 leaves the expiry time
    // to the server.
    call << appName_ << notice.replaces << appIcon_ << notice.summary << bodyText(notice.body, markup) << actions
         << hints << -1;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, timeout), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [done = std::move(done)](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                const QDBusPendingReply<uint> reply = *finished;
                if (reply.isError()) done(std::nullopt);
                else done(reply.value());
            });
}

void FreedesktopNotifications::actionMessage(const QDBusMessage& message) {
    const auto arguments = message.arguments();
    // Checked before reading: a signal of another shape is ignored rather than turned into id 0 or
    // an empty key.
    if (arguments.size() != 2 || arguments[0].typeId() != QMetaType::UInt ||
        arguments[1].typeId() != QMetaType::QString)
        return;
    emit actionInvoked(arguments[0].toUInt(), arguments[1].toString());
}

} // namespace quarno
