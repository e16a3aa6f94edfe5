#include "QuarnoPlatform/Linux/PortalGlobalHotKey.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QVariantMap>

namespace quarno {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString sessionInterface = QStringLiteral("org.freedesktop.portal.Session");
// "The interaction was ended in some other way": a call that failed outright.
constexpr uint otherFailure = 2;

struct PortalShortcut {
    QString id;
    QVariantMap properties;
};

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut) {
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut) {
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

bool meansUnsupported(const QDBusMessage& reply) {
    static const QStringList names = {
        QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"),
        QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"),
    };
    return reply.type() == QDBusMessage::ErrorMessage && names.contains(reply.errorName());
}

} // namespace

} // namespace quarno

Q_DECLARE_METATYPE(quarno::PortalShortcut)

namespace quarno {

PortalGlobalHotKey::PortalGlobalHotKey(QDBusConnection bus, QObject* parent) : GlobalHotKey(parent), bus_(bus) {
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
    if (!bus_.isConnected()) return;
    installed_ = true;
    // Request objects live under the portal's path; one subscription serves them all.
    bus_.connect(portalService, QString(), requestInterface, QStringLiteral("Response"), this,
                 SLOT(response(QDBusMessage)));
    bus_.connect(portalService, portalPath, shortcutsInterface, QStringLiteral("Activated"), this,
                 SLOT(activated(QDBusMessage)));
    watcher_ = new QDBusServiceWatcher(portalService, bus_, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString& oldOwner, const QString& newOwner) {
                if (!oldOwner.isEmpty()) {
                    // Its sessions and requests went with it.
                    session_.clear();
                    pending_.clear();
                    ++generation_;
                    if (wanted_) {
                        broken_ = true;
                        emit handlerLost();
                    }
                }
                if (!newOwner.isEmpty() && wanted_) openSession();
            });
}

PortalGlobalHotKey::~PortalGlobalHotKey() { removeHandler(); }

QString PortalGlobalHotKey::preferredTrigger(Key key) {
    const QString name = key == Key::space ? QStringLiteral("space")
                         : key == Key::m   ? QStringLiteral("m")
                                           : QStringLiteral("p");
    return QStringLiteral("CTRL+ALT+LOGO+") + name;
}

int PortalGlobalHotKey::registerKey(Key key) {
    unregisterKey();
    if (!installed_) return static_cast<int>(otherFailure);
    wanted_ = key;
    openSession();
    return 0;
}

void PortalGlobalHotKey::unregisterKey() {
    wanted_.reset();
    ++generation_;
    pending_.clear();
    closeSession();
}

void PortalGlobalHotKey::removeHandler() {
    unregisterKey();
    if (!installed_) return;
    installed_ = false;
    bus_.disconnect(portalService, QString(), requestInterface, QStringLiteral("Response"), this,
                    SLOT(response(QDBusMessage)));
    bus_.disconnect(portalService, portalPath, shortcutsInterface, QStringLiteral("Activated"), this,
                    SLOT(activated(QDBusMessage)));
    delete watcher_;
    watcher_ = nullptr;
}

QString PortalGlobalHotKey::nextToken() { return QStringLiteral("quarno%1").arg(++tokens_); }

QString PortalGlobalHotKey::requestPath(const QString& token) const {
    QString sender = bus_.baseService();
    sender.remove(0, 1).replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
}

void PortalGlobalHotKey::request(QDBusMessage call, const QString& token,
                                 std::function<void(uint, const QVariantMap&)> done) {
    const quint64 generation = generation_;
    // Listening before the call, so an answer that comes at once is not missed.
    pending_[requestPath(token)] = done;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, generation, token](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusMessage reply = w->reply();
        if (generation != generation_) return;
        if (reply.type() == QDBusMessage::ErrorMessage) {
            pending_.erase(requestPath(token));
            if (meansUnsupported(reply)) {
                wanted_.reset();
                emit unsupported();
            } else {
                fail(otherFailure);
            }
            return;
        }
        // Older portals choose the request path themselves.
        const QString path = reply.arguments().value(0).value<QDBusObjectPath>().path();
        const QString expected = requestPath(token);
        if (!path.isEmpty() && path != expected) {
            if (auto found = pending_.find(expected); found != pending_.end()) {
                pending_[path] = std::move(found->second);
                pending_.erase(expected);
            }
        }
    });
}

void PortalGlobalHotKey::response(const QDBusMessage& message) {
    const auto found = pending_.find(message.path());
    if (found == pending_.end()) return;
    const auto done = std::move(found->second);
    pending_.erase(found);
    const auto arguments = message.arguments();
    if (arguments.size() != 2) {
        fail(otherFailure);
        return;
    }
    done(arguments[0].toUInt(), qdbus_cast<QVariantMap>(arguments[1]));
}

void PortalGlobalHotKey::openSession() {
    const QString token = nextToken();
    auto call =
        QDBusMessage::createMethodCall(portalService, portalPath, shortcutsInterface, QStringLiteral("CreateSession"));
    call << QVariantMap{{QStringLiteral("handle_token"), token}, {QStringLiteral("session_handle_token"), nextToken()}};
    request(call, token, [this](uint code, const QVariantMap& results) {
        if (code != 0) {
            fail(code);
            return;
        }
        // Documented as an object path, sent as text by the portal itself.
        const QVariant handle = results.value(QStringLiteral("session_handle"));
        session_ = handle.metaType() == QMetaType::fromType<QDBusObjectPath>() ? handle.value<QDBusObjectPath>().path()
                                                                               : handle.toString();
        if (session_.isEmpty()) {
            fail(otherFailure);
            return;
        }
        bind();
    });
}

void PortalGlobalHotKey::bind() {
    if (!wanted_) return;
    const QString token = nextToken();
    const QList<PortalShortcut> shortcuts = {
        {shortcutId,
         {{QStringLiteral("description"), QStringLiteral("Show or hide the Tirel overlay")},
          {QStringLiteral("preferred_trigger"), preferredTrigger(*wanted_)}}}};
    auto call =
        QDBusMessage::createMethodCall(portalService, portalPath, shortcutsInterface, QStringLiteral("BindShortcuts"));
    call << QVariant::fromValue(QDBusObjectPath(session_)) << QVariant::fromValue(shortcuts) << QString()
         << QVariantMap{{QStringLiteral("handle_token"), token}};
    request(call, token, [this](uint code, const QVariantMap& results) {
        if (code != 0) {
            fail(code);
            return;
        }
        const auto list = qdbus_cast<QList<PortalShortcut>>(results.value(QStringLiteral("shortcuts")));
        const bool ours =
            std::any_of(list.begin(), list.end(), [](const PortalShortcut& s) { return s.id == shortcutId; });
        // A bind that leaves the shortcut out is one the user or the desktop declined.
        if (!ours) fail(otherFailure);
        else bound();
    });
}

void PortalGlobalHotKey::bound() {
    if (!broken_) return;
    broken_ = false;
    emit registrationRestored();
}

void PortalGlobalHotKey::fail(uint status) {
    closeSession();
    broken_ = true;
    emit registrationFailed(static_cast<int>(status));
}

void PortalGlobalHotKey::closeSession() {
    if (session_.isEmpty()) return;
    auto call = QDBusMessage::createMethodCall(portalService, session_, sessionInterface, QStringLiteral("Close"));
    bus_.asyncCall(call);
    session_.clear();
}

void PortalGlobalHotKey::activated(const QDBusMessage& message) {
    const auto arguments = message.arguments();
    if (session_.isEmpty() || arguments.size() < 2) return;
    if (arguments[0].value<QDBusObjectPath>().path() != session_ || arguments[1].toString() != shortcutId) return;
    emit pressed();
}

} // namespace quarno
