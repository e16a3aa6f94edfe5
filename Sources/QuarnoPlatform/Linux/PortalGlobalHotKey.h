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

// The desktop portal's global shortcuts: one session holding one shortcut, bound with a
// preferred trigger of Ctrl+Alt+Super and the key. The portal answers later, so
// `registerKey` returns 0 and a refusal arrives as `registrationFailed` with the portal's
// response code. A changed key closes the session and binds again in a new one (a session
// binds only once). The portal going away gives `handlerLost`; when it returns, the key
// is bound again.
class PortalGlobalHotKey final : public GlobalHotKey {
    Q_OBJECT
public:
    static inline const QString shortcutId = QStringLiteral("toggle-overlay");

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

signals:
    // The portal does not offer global shortcuts (not running, or without the interface).
    void unsupported();

private slots:
    void response(const QDBusMessage& message);
    void activated(const QDBusMessage& message);

private:
    void openSession();
    void bind();
    void closeSession();
    void fail(uint status);
    void bound();
    // Calls a portal method that answers through a Request object.
    void request(QDBusMessage call, const QString& token, std::function<void(uint, const QVariantMap&)> done);
    QString requestPath(const QString& token) const;
    QString nextToken();

    QDBusConnection bus_;
    QDBusServiceWatcher* watcher_ = nullptr;
    bool installed_ = false;
    std::optional<Key> wanted_;
    QString session_;
    // A failure or loss was reported; a later success says so.
    bool broken_ = false;
    // Answers to requests of an older key or session are dropped.
    quint64 generation_ = 0;
    quint64 tokens_ = 0;
    std::map<QString, std::function<void(uint, const QVariantMap&)>> pending_;
};

} // namespace quarno
