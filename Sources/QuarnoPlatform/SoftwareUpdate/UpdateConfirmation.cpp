#include "QuarnoPlatform/SoftwareUpdate/UpdateConfirmation.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace quarno {

namespace {

// Only a socket counts: a stray number must never make us write into some other file.
int adoptDescriptor(const char* text) {
    if (!text || std::strlen(text) > 4 || std::strspn(text, "0123456789") != std::strlen(text) || !*text) return -1;
    const int descriptor = std::atoi(text);
    struct stat info {};
    if (descriptor < 3 || ::fstat(descriptor, &info) != 0 || !S_ISSOCK(info.st_mode)) return -1;
    if (::fcntl(descriptor, F_SETFD, FD_CLOEXEC) != 0) return -1;
    return descriptor;
}

} // namespace

void UpdateConfirmation::adoptEnvironment() {
    UpdateConfirmation& current = process();
    current.descriptor_ = adoptDescriptor(std::getenv(confirmVariable));
    current.trial_ = current.descriptor_ >= 0;
    const char* rolledBack = std::getenv(rolledBackVariable);
    current.rolledBack_ = rolledBack && std::strcmp(rolledBack, "1") == 0;
    ::unsetenv(confirmVariable);
    ::unsetenv(rolledBackVariable);
}

UpdateConfirmation& UpdateConfirmation::process() {
    static UpdateConfirmation current;
    return current;
}

void UpdateConfirmation::confirm() {
    if (descriptor_ < 0) return;
    // Up now: the helper may end once it has moved this version in place.
    ::prctl(PR_SET_PDEATHSIG, 0);
    static const char message[] = "ok\n";
    ssize_t written = 0;
    // A helper that gave up has closed its end: no SIGPIPE for that.
    do written = ::send(descriptor_, message, sizeof message - 1, MSG_NOSIGNAL);
    while (written < 0 && errno == EINTR);
    ::close(descriptor_);
    descriptor_ = -1;
}

QString UpdateConfirmation::installFolder(const QString& programFolder) const {
    if (!trial_) return programFolder;
    const QFileInfo running(programFolder);
    const QString name = running.fileName();
    static const QString marker = QStringLiteral(".update-");
    const qsizetype at = name.lastIndexOf(marker);
    if (!name.startsWith(u'.') || at <= 1 || at + marker.size() == name.size()) return programFolder;
    const QString installed = running.path() + u'/' + name.mid(1, at - 1);
    return QFileInfo(installed).isDir() ? installed : programFolder;
}

} // namespace quarno
