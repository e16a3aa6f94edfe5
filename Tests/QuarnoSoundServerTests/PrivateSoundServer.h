#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// A PulseAudio server of the test's own, in a temporary runtime folder, with no default
// configuration: only the modules it is given. Stopping or destroying it ends exactly the
// process it started.
class PrivateSoundServer {
public:
    // Modules as pulseaudio's -L takes them: "module-null-source source_name=mic".
    explicit PrivateSoundServer(QStringList modules);
    ~PrivateSoundServer();

    // Starts the server and waits until it answers; false (with its output) when it does not.
    bool start(QString* failure = nullptr);
    void kill();
    void pause();
    void resume();

    // "unix:<socket>", as libpulse and pactl take it.
    QString address() const;
    // Runs pactl against this server; its output, or none when it failed.
    std::optional<QString> pactl(const QStringList& arguments) const;

private:
    QTemporaryDir folder_;
    QStringList modules_;
    QProcess process_;
};
