#include "QuarnoPlatform/SoftwareUpdate/UpdateConfirmation.h"

#include <fcntl.h>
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
    static const char message[] = "ok\n";
    ssize_t written = 0;
    // A helper that gave up has closed its end: no SIGPIPE for that.
    do written = ::send(descriptor_, message, sizeof message - 1, MSG_NOSIGNAL);
    while (written < 0 && errno == EINTR);
    ::close(descriptor_);
    descriptor_ = -1;
}

} // namespace quarno
