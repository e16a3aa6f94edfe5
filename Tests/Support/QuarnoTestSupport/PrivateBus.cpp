/*
 * Writes service files and a bus configuration into the temporary folder, launches dbus-daemon on
 * them and keeps the address it prints. A step that fails ends the constructor early with an empty
 * address, which is what isRunning() tests. Connection names are recorded so that the destructor
 * can close those connections before it stops the daemon.
 */
#include "QuarnoTestSupport/PrivateBus.h"

#include <QDir>
#include <QFile>

namespace quarno::test {

PrivateBus::PrivateBus(const QString& type, const QList<Activatable>& activatable) {
    const QString services = folder_.filePath(QStringLiteral("services"));
    QDir().mkpath(services);
    for (const Activatable& service : activatable) {
        QFile entry(QDir(services).filePath(service.name + QStringLiteral(".service")));
        if (!entry.open(QIODevice::WriteOnly)) return;
        entry.write(QStringLiteral("[D-BUS Service]\nName=%1\nExec=%2\n").arg(service.name, service.exec).toUtf8());
    }
    const QString config = folder_.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>%1</type>
  <listen>unix:dir=%2</listen>
  <auth>EXTERNAL</auth>
  <servicedir>%3</servicedir>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
  </policy>
</busconfig>
)")
                   .arg(type, folder_.path(), services)
                   .toUtf8());
    // Closing flushes the configuration to disk; the daemon, a separate process, reads it by path.
    file.close();
    daemon_.setProgram(QStringLiteral("dbus-daemon"));
    // --nofork keeps the daemon our direct child, so terminate() reaches it; --print-address=1
    // sends the address to standard output, read below.
    daemon_.setArguments({QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                          QStringLiteral("--print-address=1"), QStringLiteral("--config-file=") + config});
    daemon_.start();
    if (!daemon_.waitForStarted(5000)) return;
    // Loops because the line may arrive in pieces. Five seconds of silence or the daemon's exit
    // ends the wait, and with no output the address stays empty.
    while (!daemon_.canReadLine() && daemon_.waitForReadyRead(5000)) {}
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
}

PrivateBus::~PrivateBus() {
    for (const QString& name : connections_) QDBusConnection::disconnectFromBus(name);
    if (daemon_.state() != QProcess::NotRunning) {
        daemon_.terminate();
        if (!daemon_.waitForFinished(3000)) {
            daemon_.kill();
            daemon_.waitForFinished(1000);
        }
    }
}

QDBusConnection PrivateBus::connect(const QString& name) {
    connections_ << name;
    return QDBusConnection::connectToBus(address_, name);
}

void PrivateBus::disconnect(const QString& name) {
    connections_.removeAll(name);
    QDBusConnection::disconnectFromBus(name);
}

} // namespace quarno::test
