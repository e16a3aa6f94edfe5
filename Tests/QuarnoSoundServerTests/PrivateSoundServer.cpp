/*
 * Runs a real PulseAudio process inside a temporary folder and talks to it through the pactl
 * program. The constructor prepares the folders, start launches the server and polls until it
 * answers, and kill ends it, after which start may be called again with the same address. Server
 * and clients get separate environments, so neither touches the sound server of the desktop
 * session.
 */
#include "PrivateSoundServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

#include <csignal>

#include <sys/types.h>

namespace {

// Sends a client to the private socket, replacing any server the session names.
QProcessEnvironment clientEnvironment(const QString& address) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PULSE_SERVER", address);
    return environment;
}

} // namespace

// The runtime folder is limited to its owner.
PrivateSoundServer::PrivateSoundServer(QStringList modules) : modules_(std::move(modules)) {
    for (const char* sub : {"run/pulse", "home", "config", "state"}) QDir(folder_.path()).mkpath(sub);
    QFile::setPermissions(folder_.filePath("run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

PrivateSoundServer::~PrivateSoundServer() { kill(); }

QString PrivateSoundServer::address() const { return "unix:" + folder_.filePath("run/pulse/native"); }

// The folder variables keep configuration, state and socket inside the temporary folder. The
// session bus and any inherited server address are taken out, so the process has no link to the
// session.
bool PrivateSoundServer::start(QString* failure) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", folder_.filePath("home"));
    environment.insert("XDG_RUNTIME_DIR", folder_.filePath("run"));
    environment.insert("PULSE_RUNTIME_PATH", folder_.filePath("run/pulse"));
    environment.insert("XDG_CONFIG_HOME", folder_.filePath("config"));
    environment.insert("PULSE_STATE_PATH", folder_.filePath("state"));
    environment.remove("DBUS_SESSION_BUS_ADDRESS");
    environment.remove("PULSE_SERVER");
    process_.setProcessEnvironment(environment);
    // Puts errors and output in one stream, so the failure text can include the server's log.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments{"-n",
                          "--daemonize=no",
                          "--exit-idle-time=-1",
                          "--system=false",
                          "--realtime=no",
                          "--high-priority=no",
                          "--disable-shm=yes",
                          "--log-target=stderr"};
    for (const QString& module : modules_) arguments << "-L" << module;
    process_.start("pulseaudio", arguments);
    if (!process_.waitForStarted(5000)) {
        if (failure) *failure = "pulseaudio did not start: " + process_.errorString();
        return false;
    }
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        if (process_.state() != QProcess::Running) break;
        // The socket file alone is not enough: it may exist before the server answers, or be left
        // from an earlier run. A successful query settles it.
        if (QFile::exists(folder_.filePath("run/pulse/native")) && pactl({"info"})) return true;
        QThread::msleep(50);
    }
    if (failure) *failure = "pulseaudio did not answer: " + QString::fromLocal8Bit(process_.readAll());
    // Ends a server that runs but never answered, so a failed start leaves no process behind.
    kill();
    return false;
}

void PrivateSoundServer::kill() {
    if (process_.state() == QProcess::NotRunning) return;
    resume();
    process_.kill();
    // Waiting also brings the state to NotRunning, which a later start relies on.
    process_.waitForFinished(5000);
}

void PrivateSoundServer::pause() {
    // Without a running process the id is 0, and signalling 0 would stop the test's own process
    // group. The leading colons pick the system call over the member of the same name.
    if (process_.state() == QProcess::Running) ::kill(pid_t(process_.processId()), SIGSTOP);
}

void PrivateSoundServer::resume() {
    if (process_.state() == QProcess::Running) ::kill(pid_t(process_.processId()), SIGCONT);
}

std::optional<QString> PrivateSoundServer::pactl(const QStringList& arguments) const {
    QProcess client;
    client.setProcessEnvironment(clientEnvironment(address()));
    client.start("pactl", arguments);
    // No result covers a client that did not start, hung for five seconds, crashed or reported an
    // error. A paused server therefore costs the caller up to the full timeout.
    if (!client.waitForFinished(5000) || client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0) {
        client.kill();
        client.waitForFinished(1000);
        return std::nullopt;
    }
    return QString::fromLocal8Bit(client.readAllStandardOutput());
}
