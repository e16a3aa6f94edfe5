// quarno-relaunch <pid> <program>: waits until process <pid> has exited, then starts
// <program> without arguments in a session of its own. Nothing is read from a shell.

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <unistd.h>

extern char** environ;

namespace {

bool parsePid(const char* text, pid_t& pid) {
    if (!text || !*text) return false;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (errno != 0 || *end != '\0' || value <= 0 || value > 4'194'304) return false;
    pid = static_cast<pid_t>(value);
    return true;
}

void waitForExit(pid_t pid) {
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd >= 0) {
        pollfd watch{fd, POLLIN, 0};
        while (::poll(&watch, 1, -1) < 0 && errno == EINTR) {
        }
        ::close(fd);
        return;
    }
    if (errno == ESRCH) return; // gone already
    // Kernels without pidfd: look every 100 ms.
    const timespec pause{0, 100'000'000};
    while (::kill(pid, 0) == 0 || errno == EPERM) ::nanosleep(&pause, nullptr);
}

} // namespace

int main(int argc, char** argv) {
    pid_t pid = 0;
    if (argc != 3 || !parsePid(argv[1], pid) || argv[2][0] != '/') return 2;
    waitForExit(pid);
    ::setsid();
    char* const arguments[] = {argv[2], nullptr};
    pid_t child = 0;
    return ::posix_spawn(&child, argv[2], nullptr, nullptr, arguments, environ) == 0 ? 0 : 1;
}
