#include "QuarnoPlatform/SoftwareUpdate/UpdateInstaller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUuid>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quarno::UpdateInstaller {

namespace {

QString stagingPrefix(const QFileInfo& install) { return u'.' + install.fileName() + QStringLiteral(".update-"); }

bool writable(const QString& path) { return ::access(QFile::encodeName(path).constData(), W_OK | X_OK) == 0; }

} // namespace

std::optional<QString> installLocationProblem(const QString& installPath) {
    const QFileInfo info(installPath);
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty() || !QFileInfo(canonical).isDir())
        return QStringLiteral("The app's folder could not be found.");
    if (canonical == u"/usr" || canonical.startsWith(u"/usr/"))
        return QStringLiteral("The app is installed by the system; its package manager updates it.");
    const QString parent = QFileInfo(canonical).path();
    if (!writable(canonical) || !writable(parent))
        return QStringLiteral("The app's folder is read-only for this user.");
    return std::nullopt;
}

std::optional<QString> makeStagingFolder(const QString& installPath) {
    const QFileInfo install(QFileInfo(installPath).canonicalFilePath());
    const QString path = install.path() + u'/' + stagingPrefix(install) + QUuid::createUuid().toString(QUuid::Id128);
    if (::mkdir(QFile::encodeName(path).constData(), 0755) != 0) return std::nullopt;
    return path;
}

void removeLeftovers(const QString& installPath) {
    const QFileInfo install(QFileInfo(installPath).canonicalFilePath());
    if (install.fileName().isEmpty()) return;
    QDir parent(install.path());
    const auto entries =
        parent.entryInfoList({stagingPrefix(install) + u'*'}, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) QDir(entry.filePath()).removeRecursively();
}

QStringList foreignEntries(const QString& installPath, const QString& stagedPath) {
    const auto filter = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    const QStringList staged = QDir(stagedPath).entryList(filter);
    QStringList foreign;
    for (const QString& name : QDir(installPath).entryList(filter)) {
        if (!staged.contains(name)) foreign.push_back(name);
    }
    return foreign;
}

std::optional<QString> exchange(const QString& first, const QString& second) {
    if (::renameat2(AT_FDCWD, QFile::encodeName(first).constData(), AT_FDCWD, QFile::encodeName(second).constData(),
                    RENAME_EXCHANGE) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return std::nullopt;
}

bool startRelaunchHelper(const QString& helperPath, qint64 processId, const QString& programPath,
                         const QString& installPath, const QString& previousPath, std::chrono::seconds confirmation) {
    if (!QFileInfo(helperPath).isExecutable()) return false;
    return QProcess::startDetached(helperPath, {QString::number(processId), programPath, installPath, previousPath,
                                                QString::number(confirmation.count())});
}

} // namespace quarno::UpdateInstaller
