// quarno-relaunch <pid> <program> [<folder> <staged> <seconds>]
//
// Waits until process <pid> has exited, then starts <program> without arguments in a
// session of its own. Nothing is read from a shell.
//
// With the last three arguments the start is a trial of a new version: <program> lies in
// <folder>, which keeps the installed version, and <staged> (a sibling named
// ".<folder name>.update-…") holds the new one. Nothing is replaced before the new version
// is up: its program is started from <staged>, finds one end of a socket pair at the
// descriptor named by QUARNO_UPDATE_CONFIRM_FD and writes "ok" to it once it is up. Only
// then are the two folders swapped (the running program moves with its folder) and the
// old version, now in <staged>, removed. When the program exits, closes the socket or
// stays silent for <seconds>, it is stopped, <staged> is removed, and <program> starts
// again, still the old version, with QUARNO_UPDATE_ROLLED_BACK=1 so that it reports the
// failed update. The trial dies with this helper, so a helper that is killed or crashes
// leaves the installed version in place.
//
// Exit status: 0 started (and confirmed), 1 could not start, 2 bad arguments, 3 rolled back.

#include <fcntl.h>
#include <ftw.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

constexpr std::string_view confirmVariable = "QUARNO_UPDATE_CONFIRM_FD";
constexpr std::string_view rolledBackVariable = "QUARNO_UPDATE_ROLLED_BACK";
constexpr int confirmDescriptor = 3;
// A trial that does not end on SIGTERM within this time gets SIGKILL.
constexpr int stopGraceMilliseconds = 2000;

bool parseNumber(const char* text, long long low, long long high, long long& out) {
    if (!text || !*text || *text == '+' || *text == '-') return false;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (errno != 0 || *end != '\0' || value < low || value > high) return false;
    out = value;
    return true;
}

std::string_view parentOf(std::string_view path) { return path.substr(0, path.rfind('/')); }
std::string_view nameOf(std::string_view path) { return path.substr(path.rfind('/') + 1); }

void note(const char* what, const std::string& path) {
    std::fprintf(stderr, "quarno-relaunch: %s: %s (%s)\n", what, path.c_str(), std::strerror(errno));
}

struct Trial {
    std::string folder;
    std::string staged;
    std::string stagedProgram; // <program> as it lies in <staged>
    int seconds = 0;
};

// The new version must sit beside the folder under the name the updater gives it, so
// that a wrong argument can never make this helper swap or remove anything else.
bool parseTrial(std::string_view program, char** argv, Trial& trial) {
    const std::string_view folder = argv[0];
    const std::string_view staged = argv[1];
    long long seconds = 0;
    if (folder.size() < 2 || folder.front() != '/' || folder.back() == '/' || staged.front() != '/') return false;
    if (parentOf(folder) != parentOf(staged)) return false;
    const std::string prefix = "." + std::string(nameOf(folder)) + ".update-";
    const std::string_view name = nameOf(staged);
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix || name.find("/..") != name.npos)
        return false;
    const std::string inside = std::string(folder) + "/";
    if (program.size() <= inside.size() || program.substr(0, inside.size()) != inside ||
        program.find("/..") != program.npos)
        return false;
    if (!parseNumber(argv[2], 1, 3600, seconds)) return false;
    trial = {std::string(folder), std::string(staged), std::string(staged) + std::string(program.substr(folder.size())),
             static_cast<int>(seconds)};
    return true;
}

// The app blocks its stop signals for its own signal descriptor; this helper and what it
// starts must be stoppable as usual.
void resetSignals() {
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    for (int s = 1; s < NSIG; ++s) {
        if (s != SIGKILL && s != SIGSTOP) ::sigaction(s, &standard, nullptr);
    }
}

void waitForExit(pid_t pid) {
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd >= 0) {
        pollfd watch{fd, POLLIN, 0};
        while (::poll(&watch, 1, -1) < 0 && errno == EINTR) {}
        ::close(fd);
        return;
    }
    if (errno == ESRCH) return; // gone already
    // Kernels without pidfd: look every 100 ms.
    const timespec pause{0, 100'000'000};
    while (::kill(pid, 0) == 0 || errno == EPERM) ::nanosleep(&pause, nullptr);
}

// This environment without our own variables, plus `extra`.
std::vector<std::string> environmentWith(const std::vector<std::string>& extra) {
    std::vector<std::string> out;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text = *entry;
        const auto named = [&](std::string_view name) {
            return text.size() > name.size() && text.substr(0, name.size()) == name && text[name.size()] == '=';
        };
        if (!named(confirmVariable) && !named(rolledBackVariable)) out.emplace_back(text);
    }
    out.insert(out.end(), extra.begin(), extra.end());
    return out;
}

std::vector<char*> pointersTo(const std::vector<std::string>& environment) {
    std::vector<char*> variables;
    for (const std::string& entry : environment) variables.push_back(const_cast<char*>(entry.c_str()));
    variables.push_back(nullptr);
    return variables;
}

// Starts the version that confirmed before, outliving this helper.
pid_t spawnInstalled(const char* program, const std::vector<std::string>& environment) {
    std::vector<char*> variables = pointersTo(environment);
    char* const arguments[] = {const_cast<char*>(program), nullptr};
    pid_t child = 0;
    return ::posix_spawn(&child, program, nullptr, nullptr, arguments, variables.data()) == 0 ? child : -1;
}

// Starts the trial with the confirmation socket at its descriptor 3. It gets SIGKILL when
// this helper dies, so no unconfirmed version can outlive the helper that would judge it.
pid_t spawnTrial(const char* program, const std::vector<std::string>& environment, int confirmWriteEnd) {
    std::vector<char*> variables = pointersTo(environment);
    char* const arguments[] = {const_cast<char*>(program), nullptr};
    const pid_t helper = ::getpid();
    const pid_t child = ::fork();
    if (child != 0) return child;
    // Only calls that are safe after fork from here on.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != helper) ::_exit(127);
    if (::dup2(confirmWriteEnd, confirmDescriptor) < 0) ::_exit(127);
    ::execve(program, arguments, variables.data());
    ::_exit(127);
}

// True once the program wrote "ok"; false when it closed its end or the time ran out.
bool awaitConfirmation(int readEnd, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::string received;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd watch{readEnd, POLLIN, 0};
        const int ready = ::poll(&watch, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        char buffer[16];
        const ssize_t n = ::read(readEnd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        received.append(buffer, static_cast<size_t>(n));
        if (received.find("ok") != received.npos) return true;
        if (received.size() > 64) return false;
    }
}

void stop(pid_t child) {
    if (::waitpid(child, nullptr, WNOHANG) == child) return;
    ::kill(child, SIGTERM);
    const timespec pause{0, 50'000'000};
    for (int waited = 0; waited < stopGraceMilliseconds; waited += 50) {
        if (::waitpid(child, nullptr, WNOHANG) == child) return;
        ::nanosleep(&pause, nullptr);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

int removeEntry(const char* path, const struct stat*, int, FTW*) { return ::remove(path) == 0 ? 0 : -1; }

// Depth first, never following links.
void removeTree(const std::string& path) { ::nftw(path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS); }

// Puts the confirmed version in place: its files reach the disk before the swap, and the
// swap before anything is removed, so a power cut leaves one whole version or the other.
bool commit(const Trial& trial) {
    const std::string parent(parentOf(trial.folder));
    const int folder = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) ::syncfs(folder);
    const bool swapped =
        ::renameat2(AT_FDCWD, trial.staged.c_str(), AT_FDCWD, trial.folder.c_str(), RENAME_EXCHANGE) == 0;
    if (!swapped) note("could not put the new version in place", trial.folder);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return swapped;
}

int runTrial(const char* program, const Trial& trial) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return 1;
    // Above the descriptor the program receives, so the dup2 always clears close-on-exec.
    const int readEnd = ::fcntl(ends[0], F_DUPFD_CLOEXEC, 10);
    const int writeEnd = ::fcntl(ends[1], F_DUPFD_CLOEXEC, 10);
    ::close(ends[0]);
    ::close(ends[1]);
    const pid_t child =
        spawnTrial(trial.stagedProgram.c_str(),
                   environmentWith({std::string(confirmVariable) + "=" + std::to_string(confirmDescriptor)}), writeEnd);
    ::close(writeEnd);
    const bool confirmed = child > 0 && awaitConfirmation(readEnd, trial.seconds);
    ::close(readEnd);
    if (confirmed) {
        // The new version runs on, no longer tied to this helper (it let go of the tie
        // before it confirmed).
        if (commit(trial)) removeTree(trial.staged); // now the old version
        return 0;
    }
    if (child > 0) stop(child);
    removeTree(trial.staged); // the new version that failed
    spawnInstalled(program, environmentWith({std::string(rolledBackVariable) + "=1"}));
    return 3;
}

} // namespace

int main(int argc, char** argv) {
    resetSignals();
    long long pid = 0;
    Trial trial;
    if ((argc != 3 && argc != 6) || !parseNumber(argv[1], 1, 4'194'304, pid) || argv[2][0] != '/') return 2;
    if (argc == 6 && !parseTrial(argv[2], argv + 3, trial)) return 2;
    waitForExit(static_cast<pid_t>(pid));
    ::setsid();
    if (argc == 6) return runTrial(argv[2], trial);
    return spawnInstalled(argv[2], environmentWith({})) > 0 ? 0 : 1;
}
