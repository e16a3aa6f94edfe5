#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace quarno::test {

// A dbus-daemon of our own, configured in a temporary folder (type "system" or
// "session"), open to every client of this user. Stopped by its process id at
// destruction, after every connection made through `connect` is closed.
class PrivateBus {
public:
    // A service the bus starts on the first call to its name, as the desktop's bus
    // starts a portal: `exec` is the service file's command line.
    struct Activatable {
        QString name;
        QString exec;
    };

    explicit PrivateBus(const QString& type = QStringLiteral("session"), const QList<Activatable>& activatable = {});
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool isRunning() const { return !address_.isEmpty(); }
    // A folder of the bus's own, for whatever its services leave behind.
    QString folder() const { return folder_.path(); }
    const QString& address() const { return address_; }

    // A new named connection to the bus, with its own unique name.
    QDBusConnection connect(const QString& name);
    void disconnect(const QString& name);

private:
    QTemporaryDir folder_;
    QProcess daemon_;
    QString address_;
    QStringList connections_;
};

// A D-Bus object whose calls a test answers: `handle` returns false for calls it does
// not know (they then fail with UnknownMethod).
class ScriptedBusObject final : public QDBusVirtualObject {
public:
    using Handler = std::function<bool(const QDBusMessage&, const QDBusConnection&)>;
    explicit ScriptedBusObject(QString introspection, Handler handle)
        : introspection_(std::move(introspection)), handle_(std::move(handle)) {}

    QString introspect(const QString&) const override { return introspection_; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        return handle_(message, connection);
    }

private:
    QString introspection_;
    Handler handle_;
};

} // namespace quarno::test
