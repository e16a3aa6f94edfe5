/*
 * Drives one portal session with one shortcut as a small state machine. registerKey and
 * unregisterKey record the wish in wanted_ and call advance, which closes an outdated session or
 * creates a missing one unless a step is still out. request sends a call and files its
 * continuation in pending_ under the request's path, where response finds it. The continuations
 * lead from creating through listing to binding and end in markBound, fail or portalMissing, or
 * return to advance when the wish has changed. Raising generation_ makes replies to earlier calls
 * count for nothing.
 */
#include "QuarnoPlatform/Linux/PortalGlobalHotKey.h"

#include "QuarnoPlatform/PortalRequest.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QVariantMap>

#include <algorithm>

namespace quarno {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString sessionInterface = QStringLiteral("org.freedesktop.portal.Session");
// "The interaction was ended in some other way": a call that failed outright, or a
// session the portal's back end would not make.
constexpr uint otherFailure = 2;

struct PortalShortcut {
    QString id;
    QVariantMap properties;
};

// Writes the struct as text followed by a property map, (sa{sv}) in D-Bus terms. The reading
// operator has to take the fields in the same order.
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

} // namespace

} // namespace quarno

// The macro has to stand outside any namespace, so quarno is closed before it and opened again
// after it.
Q_DECLARE_METATYPE(quarno::PortalShortcut)

namespace quarno {

PortalGlobalHotKey::PortalGlobalHotKey(QDBusConnection bus, QObject* parent) : GlobalHotKey(parent), bus_(bus) {
    // The struct and its list both need their marshalling registered before a shortcut list is
    // sent or unpacked.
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
                // An empty old owner means the portal has just started. When both owners are set,
                // one portal replaced another: the old session is forgotten here and a new one is
                // requested below.
                if (!oldOwner.isEmpty()) {
                    // Its sessions and requests went with it.
                    forgetSession();
                    if (wanted_) {
                        // Lets markBound emit registrationRestored once the key works again.
                        broken_ = true;
                        emit handlerLost();
                    }
                }
                // A portal that the pending call itself started answers that call: nothing
                // new is asked for while it is out.
                if (!newOwner.isEmpty()) {
                    // The refusal came from the portal that was there before; the new one is asked
                    // afresh.
                    refused_ = false;
                    advance();
                }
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
    if (!installed_) return static_cast<int>(otherFailure);
    // Only the wish is recorded here, so 0 does not mean the key is bound. Clearing refused_ lets
    // the same key be tried again after a refusal. Asking for the key that is already bound
    // changes nothing, because outdated() stays false.
    wanted_ = key;
    refused_ = false;
    advance();
    return 0;
}

void PortalGlobalHotKey::unregisterKey() {
    // An empty wish differs from sessionKey_, so advance closes the open session. If a request is
    // out, its continuation notices the change instead.
    wanted_.reset();
    refused_ = false;
    advance();
}

void PortalGlobalHotKey::removeHandler() {
    // Makes a second call do nothing, such as the destructor's after an explicit removal.
    if (!installed_) return;
    wanted_.reset();
    if (!session_.isEmpty()) {
        bus_.asyncCall(
            QDBusMessage::createMethodCall(portalService, session_, sessionInterface, QStringLiteral("Close")));
    }
    forgetSession();
    installed_ = false;
    bus_.disconnect(portalService, QString(), requestInterface, QStringLiteral("Response"), this,
                    SLOT(response(QDBusMessage)));
    bus_.disconnect(portalService, portalPath, shortcutsInterface, QStringLiteral("Activated"), this,
                    SLOT(activated(QDBusMessage)));
    delete watcher_;
    watcher_ = nullptr;
}

// Clearing pending_ leaves late Response signals without a taker, and the new generation does the
// same for method replies. busy_ has to be reset by hand, since no continuation will run to do it.
// wanted_ is kept, so advance can build a new session from it.
void PortalGlobalHotKey::forgetSession() {
    session_.clear();
    sessionKey_.reset();
    pending_.clear();
    busy_ = false;
    bound_ = false;
    ++generation_;
}

// Takes at most one step per call; the answer to that step calls on. Changing from p to m, the
// first call closes the session made for p, and the reply to Close comes back here with session_
// empty and creates the one for m.
void PortalGlobalHotKey::advance() {
    if (!installed_ || busy_) return;
    if (!session_.isEmpty() && outdated()) closeSession();
    else if (session_.isEmpty() && wanted_ && !refused_) createSession();
}

// Gives quarno1, quarno2 and so on. The counter is not reset with the session, so a late answer to
// an old request cannot match a new one.
QString PortalGlobalHotKey::nextToken() { return QStringLiteral("quarno%1").arg(++tokens_); }

QString PortalGlobalHotKey::requestPath(const QString& token) const { return PortalRequest::path(bus_, token); }

void PortalGlobalHotKey::request(QDBusMessage call, const QString& token, Done done) {
    const quint64 generation = generation_;
    // Stays true until the Response signal arrives, since the method's own reply only names the
    // request object.
    busy_ = true;
    // Listening before the call, so an answer that comes at once is not missed.
    pending_[requestPath(token)] = [this, done = std::move(done)](uint code, const QVariantMap& results) {
        // Cleared before the continuation runs, because that may call advance, which does nothing
        // while busy_ is set.
        busy_ = false;
        done(code, results);
    };
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, generation, token](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusMessage reply = w->reply();
        if (generation != generation_) return;
        const QString expected = requestPath(token);
        if (reply.type() == QDBusMessage::ErrorMessage) {
            // No entry means the Response has already been handled, and the error must not be
            // reported on top of it.
            if (pending_.erase(expected) == 0) return;
            busy_ = false;
            if (PortalRequest::meansNoPortal(reply)) portalMissing();
            else fail(otherFailure);
            return;
        }
        // Older portals choose the request path themselves.
        const QString path = reply.arguments().value(0).value<QDBusObjectPath>().path();
        if (!path.isEmpty() && path != expected) {
            // Files the continuation under the path the portal chose, as response looks it up by
            // that. If the answer was already taken, there is nothing to move.
            if (auto found = pending_.find(expected); found != pending_.end()) {
                pending_[path] = std::move(found->second);
                pending_.erase(found);
            }
        }
    });
}

void PortalGlobalHotKey::response(const QDBusMessage& message) {
    const auto found = pending_.find(message.path());
    if (found == pending_.end()) return;
    // Moved out and erased first: the continuation may send another request or forget the session,
    // both of which change pending_ while it runs.
    const auto done = std::move(found->second);
    pending_.erase(found);
    const auto arguments = message.arguments();
    // A malformed answer still runs the continuation, as a failure. Dropping it would leave busy_
    // set and block all further steps.
    if (arguments.size() != 2) {
        done(otherFailure, {});
        return;
    }
    done(arguments[0].toUInt(), qdbus_cast<QVariantMap>(arguments[1]));
}

namespace {

QList<PortalShortcut> shortcutsFor(GlobalHotKey::Key key) {
    return {{PortalGlobalHotKey::shortcutId,
             {{QStringLiteral("description"), PortalGlobalHotKey::tr("Show or hide the Tirel overlay")},
              {QStringLiteral("preferred_trigger"), PortalGlobalHotKey::preferredTrigger(key)}}}};
}

} // namespace

void PortalGlobalHotKey::createSession() {
    // Noted when the call is sent, not when it is answered, so outdated() can tell whether the
    // wish changed in the meantime.
    sessionKey_ = wanted_;
    const QString token = nextToken();
    auto call =
        QDBusMessage::createMethodCall(portalService, portalPath, shortcutsInterface, QStringLiteral("CreateSession"));
    call << QVariantMap{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("session_handle_token"), sessionToken},
                        {QStringLiteral("shortcuts"), QVariant::fromValue(shortcutsFor(*wanted_))}};
    request(call, token, [this](uint code, const QVariantMap& results) { sessionCreated(code, results); });
}

void PortalGlobalHotKey::sessionCreated(uint code, const QVariantMap& results) {
    // At this step code 2 ends in unsupported(), while another non-zero code, such as 1 for a user
    // who cancelled, is reported through registrationFailed. No session exists in either case, so
    // sessionKey_ is cleared.
    if (code == otherFailure) {
        sessionKey_.reset();
        portalMissing();
        return;
    }
    if (code != 0) {
        sessionKey_.reset();
        fail(code);
        return;
    }
    // Documented as an object path, sent as text by the portal itself.
    const QVariant handle = results.value(QStringLiteral("session_handle"));
    session_ = handle.metaType() == QMetaType::fromType<QDBusObjectPath>() ? handle.value<QDBusObjectPath>().path()
                                                                           : handle.toString();
    if (session_.isEmpty()) {
        sessionKey_.reset();
        fail(otherFailure);
        return;
    }
    // If the wish changed while the request was out, advance closes this session at once.
    // Otherwise the answer may already list the shortcut, and then neither listing nor binding is
    // needed.
    if (outdated()) advance();
    else if (!holdsOurs(results)) listShortcuts();
}

// Also marks the shortcut as bound when it is found, so callers only handle the false case. An
// answer without a "shortcuts" entry counts as not found, which sends the caller on to its next
// step.
bool PortalGlobalHotKey::holdsOurs(const QVariantMap& results) {
    const QVariant value = results.value(QStringLiteral("shortcuts"));
    if (!value.isValid()) return false;
    const auto list = qdbus_cast<QList<PortalShortcut>>(value);
    const bool ours = std::any_of(list.begin(), list.end(), [](const PortalShortcut& s) { return s.id == shortcutId; });
    if (ours) markBound();
    return ours;
}

void PortalGlobalHotKey::listShortcuts() {
    const QString token = nextToken();
    auto call =
        QDBusMessage::createMethodCall(portalService, portalPath, shortcutsInterface, QStringLiteral("ListShortcuts"));
    call << QVariant::fromValue(QDBusObjectPath(session_)) << QVariantMap{{QStringLiteral("handle_token"), token}};
    request(call, token, [this](uint code, const QVariantMap& results) {
        // A failed listing is no error in itself; it leads to binding just as a list without the
        // shortcut does.
        if (outdated()) advance();
        else if (code != 0 || !holdsOurs(results)) bind();
    });
}

void PortalGlobalHotKey::bind() {
    const QString token = nextToken();
    auto call =
        QDBusMessage::createMethodCall(portalService, portalPath, shortcutsInterface, QStringLiteral("BindShortcuts"));
    // wanted_ holds a key here: the listing step has just found it equal to sessionKey_, which was
    // set from a wanted key.
    call << QVariant::fromValue(QDBusObjectPath(session_)) << QVariant::fromValue(shortcutsFor(*wanted_)) << QString()
         << QVariantMap{{QStringLiteral("handle_token"), token}};
    request(call, token, [this](uint code, const QVariantMap& results) {
        if (outdated()) advance();
        else if (code != 0) fail(code);
        // A bind that leaves the shortcut out is one the user or the desktop declined.
        else if (!holdsOurs(results)) fail(otherFailure);
    });
}

void PortalGlobalHotKey::markBound() {
    bound_ = true;
    // A first success is silent; only one that follows a reported failure or loss is announced.
    if (!broken_) return;
    broken_ = false;
    emit registrationRestored();
}

void PortalGlobalHotKey::fail(uint status) {
    // This makes outdated() true, so the advance below closes a session that is open, and it also
    // keeps advance from creating another until the refusal is cleared.
    refused_ = true;
    broken_ = true;
    bound_ = false;
    emit registrationFailed(static_cast<int>(status));
    advance();
}

void PortalGlobalHotKey::portalMissing() {
    // Dropping the wish, rather than marking it refused, means a portal that appears later is not
    // asked until registerKey is called again.
    wanted_.reset();
    bound_ = false;
    emit unsupported();
    advance();
}

void PortalGlobalHotKey::closeSession() {
    const quint64 generation = generation_;
    // Holds back createSession until Close is answered. An error reply counts the same as success,
    // so a session the portal no longer knows does not stop the next one.
    busy_ = true;
    bound_ = false;
    auto call = QDBusMessage::createMethodCall(portalService, session_, sessionInterface, QStringLiteral("Close"));
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    // The next session reuses the token, so it waits until this one is gone.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, generation](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        // If the portal went away meanwhile, forgetSession has already cleaned up, and clearing
        // again could wipe out a session begun since.
        if (generation != generation_) return;
        busy_ = false;
        session_.clear();
        sessionKey_.reset();
        advance();
    });
}

void PortalGlobalHotKey::activated(const QDBusMessage& message) {
    const auto arguments = message.arguments();
    // The session path comes first and the shortcut's id second; later arguments are not used.
    // Signals for another session or another id are ignored.
    if (session_.isEmpty() || arguments.size() < 2) return;
    if (arguments[0].value<QDBusObjectPath>().path() != session_ || arguments[1].toString() != shortcutId) return;
    emit pressed();
}

} // namespace quarno
