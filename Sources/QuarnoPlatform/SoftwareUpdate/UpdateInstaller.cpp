/*
 * Does the file system and process work around an installation: it tells whether the app's folder
 * can be updated, makes and clears staging folders beside it, finds entries an update would lose,
 * and starts the relaunch helper. The functions keep no state between calls. What ties them
 * together is the naming scheme of the staging folders, which `removeLeftovers` relies on to find
 * what `makeStagingFolder` made.
 */
#include "QuarnoPlatform/SoftwareUpdate/UpdateInstaller.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

extern char** environ;

namespace quarno::UpdateInstaller {

namespace {

// For /opt/app this gives ".app.update-". `UpdateConfirmation::installFolder` takes such names
// apart again, so both have to change together.
QString stagingPrefix(const QFileInfo& install) { return u'.' + install.fileName() + QStringLiteral(".update-"); }

bool writable(const QString& path) { return ::access(QFile::encodeName(path).constData(), W_OK | X_OK) == 0; }

} // namespace

std::optional<QString> installLocationProblem(const QString& installPath) {
    const QFileInfo info(installPath);
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty() || !QFileInfo(canonical).isDir())
        return QCoreApplication::translate("UpdateInstaller", "The app's folder could not be found.");
    // Tested on the canonical path, so a link that leads into /usr is caught as well. The trailing
    // slash keeps a folder such as /usr2 out.
    if (canonical == u"/usr" || canonical.startsWith(u"/usr/"))
        return QCoreApplication::translate("UpdateInstaller",
                                           "The app is installed by the system; its package manager updates it.");
    const QString parent = QFileInfo(canonical).path();
    // The parent has to be writable too, because the staging folder is created there.
    if (!writable(canonical) || !writable(parent))
        return QCoreApplication::translate("UpdateInstaller", "The app's folder is read-only for this user.");
    return std::nullopt;
}

std::optional<QString> makeStagingFolder(const QString& installPath) {
    const QFileInfo install(QFileInfo(installPath).canonicalFilePath());
    const QString path = install.path() + u'/' + stagingPrefix(install) + QUuid::createUuid().toString(QUuid::Id128);
    // `mkdir` fails if the name exists, so a folder returned from here is new and empty.
    if (::mkdir(QFile::encodeName(path).constData(), 0755) != 0) return std::nullopt;
    return path;
}

void removeLeftovers(const QString& installPath) {
    const QFileInfo install(QFileInfo(installPath).canonicalFilePath());
    // Empty when the folder does not exist or is the root; there is then no name to build the
    // pattern from.
    if (install.fileName().isEmpty()) return;
    QDir parent(install.path());
    const auto entries =
        parent.entryInfoList({stagingPrefix(install) + u'*'}, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks);
    // Deletes every matching folder, one in use included, so this must not run while an update is
    // staged or on trial.
    for (const QFileInfo& entry : entries) QDir(entry.filePath()).removeRecursively();
}

QStringList foreignEntries(const QString& installPath, const QString& stagedPath) {
    const auto filter = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    const QStringList staged = QDir(stagedPath).entryList(filter);
    QStringList foreign;
    // Compares names at the top level only. If the app folder holds bin, lib and notes.txt and the
    // staged one bin and lib, the result is notes.txt; an extra file inside lib goes unnoticed.
    for (const QString& name : QDir(installPath).entryList(filter)) {
        if (!staged.contains(name)) foreign.push_back(name);
    }
    return foreign;
}

std::optional<QString> startRelaunchHelper(const QString& helperPath, qint64 processId, const QString& programPath,
                                           const QString& installPath, const QString& stagedPath,
                                           std::chrono::seconds confirmation) {
    if (!QFileInfo(helperPath).isExecutable()) return QStringLiteral("the relaunch helper is missing");
    std::vector<QByteArray> arguments{
        QFile::encodeName(helperPath),  QByteArray::number(processId),
        QFile::encodeName(programPath), QFile::encodeName(installPath),
        QFile::encodeName(stagedPath),  QByteArray::number(static_cast<qint64>(confirmation.count()))};
    // These pointers lead into the buffers of `arguments`, which must stay alive and unchanged
    // until the spawn below.
    std::vector<char*> argv;
    for (QByteArray& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    // The app blocks its stop signals for its signal descriptor; a child must not inherit
    // that, or neither the helper nor the trial it starts could be stopped.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    // Signals this process ignores would stay ignored in the child; this sets them back to their
    // default action.
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    const int status = ::posix_spawn(&child, argv.front(), nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    // `posix_spawn` returns the error number itself and need not set errno. Success means only
    // that the helper was started, not that the new version runs.
    if (status != 0) return QString::fromLocal8Bit(std::strerror(status));
    return std::nullopt;
}

} // namespace quarno::UpdateInstaller
