#pragma once

#include "QuarnoPlatform/GlobalHotKey.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>

#include <functional>
#include <map>
#include <optional>

class QDBusServiceWatcher;

namespace quarno {

// The desktop portal's global shortcuts: one session holding one shortcut with a
// preferred trigger of Ctrl+Alt+Super and the key. The portal answers later, so
// `registerKey` returns 0 and a refusal arrives as `registrationFailed` with the portal's
// response code.
//
// The shortcut travels in CreateSession (desktops that register only what a session
// starts with) and the session's own list is asked for; only a shortcut missing from it
// is bound, so a desktop that opens its settings on every bind does so at most once.
// One request is in flight at a time and at most one session is open: a portal that the
// first call starts, or a key changed while the portal thinks, never gives a second one.
// The session token is fixed, because desktops file the shortcut under it. A portal
// that refuses sessions (code 2: its back end does not serve this desktop) counts as
// one without shortcuts. The portal going away gives `handlerLost`; when it returns,
// the key is bound again.
class PortalGlobalHotKey final : public GlobalHotKey {
    Q_OBJECT
public:
    static inline const QString shortcutId = QStringLiteral("toggle-overlay");
    static inline const QString sessionToken = QStringLiteral("quarno_tirel");

    explicit PortalGlobalHotKey(QDBusConnection bus, QObject* parent = nullptr);
    ~PortalGlobalHotKey() override;

    // The trigger in the portal's own notation ("CTRL+ALT+LOGO+p").
    static QString preferredTrigger(Key key);

    bool handlerInstalled() const override { return installed_; }
    int registerKey(Key key) override;
    void unregisterKey() override;
    void removeHandler() override;

    // The open session's object path; empty while none is open.
    const QString& sessionPath() const { return session_; }
    // The shortcut is in effect in the open session.
    bool isBound() const { return bound_; }

signals:
    // The portal does not offer global shortcuts (not running, without the interface,
    // or refusing sessions on this desktop).
    void unsupported();

private slots:
    void response(const QDBusMessage& message);
    void activated(const QDBusMessage& message);

private:
    using Done = std::function<void(uint, const QVariantMap&)>;

    // Takes the next step from the session there is towards the one wanted.
    void advance();
    void createSession();
    void listShortcuts();
    void bind();
    void closeSession();
    // Drops the session and every answer still to come, without telling the portal.
    void forgetSession();
    void sessionCreated(uint code, const QVariantMap& results);
    // Whether a list of shortcuts the portal sent holds ours; false when it does not
    // (or is no list), and the bound state is set from it.
    bool holdsOurs(const QVariantMap& results);
    void fail(uint status);
    void markBound();
    void portalMissing();
    // Calls a portal method that answers through a Request object.
    void request(QDBusMessage call, const QString& token, Done done);
    QString requestPath(const QString& token) const;
    QString nextToken();
    // A changed wish while a request was out: that answer is set aside.
    bool outdated() const { return sessionKey_ != wanted_ || refused_; }

    QDBusConnection bus_;
    QDBusServiceWatcher* watcher_ = nullptr;
    bool installed_ = false;
    std::optional<Key> wanted_;
    // What the open session (or the one being made) was made for.
    std::optional<Key> sessionKey_;
    QString session_;
    bool busy_ = false;
    bool bound_ = false;
    // The wanted key was refused; it is not asked for again until wanted anew.
    bool refused_ = false;
    // A failure or loss was reported; a later success says so.
    bool broken_ = false;
    // Answers from before the portal went away are dropped.
    quint64 generation_ = 0;
    quint64 tokens_ = 0;
    std::map<QString, Done> pending_;
};

} // namespace quarno
