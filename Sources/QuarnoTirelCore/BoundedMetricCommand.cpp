#include "QuarnoTirelCore/BoundedMetricCommand.h"

#include "QuarnoFoundation/Clock.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <string_view>

extern char** environ;

namespace quarno::BoundedMetricCommand {

namespace {

// The current environment with LC_ALL and LANG forced to C, so tools print numbers and
// names the way the parsers expect.
std::vector<std::string> childEnvironment() {
    std::vector<std::string> entries;
    for (char** entry = environ; entry && *entry; ++entry) {
        std::string_view text(*entry);
        if (text.starts_with("LC_ALL=") || text.starts_with("LANG=")) continue;
        entries.emplace_back(text);
    }
    entries.emplace_back("LC_ALL=C");
    entries.emplace_back("LANG=C");
    return entries;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    result.reserve(strings.size() + 1);
    for (auto& s : strings) result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

void closeQuietly(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

class Pipe {
public:
    Pipe() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) == 0) {
            read = fds[0];
            write = fds[1];
        }
    }
    ~Pipe() {
        closeQuietly(read);
        closeQuietly(write);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    int read = -1;
    int write = -1;
};

std::optional<pid_t> spawn(const std::string& path, const std::vector<std::string>& arguments, int output) {
    std::vector<std::string> argv{path};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = childEnvironment();
    auto argvPointers = pointers(argv);
    auto envpPointers = pointers(envp);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (posix_spawn_file_actions_init(&actions) != 0) return std::nullopt;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return std::nullopt;
    }
    // The pipe goes to 1 first, so opening /dev/null cannot replace it even when the pipe
    // itself landed on descriptor 0 or 2.
    bool ready = posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO) == 0 &&
                 posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0) == 0 &&
                 posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0) == 0;
    // The child starts with no blocked signals and default handlers, whatever this thread has.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    ready = ready && posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
            posix_spawnattr_setsigdefault(&attributes, &all) == 0 &&
            posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) == 0;

    pid_t pid = -1;
    const bool started =
        ready && posix_spawn(&pid, path.c_str(), &actions, &attributes, argvPointers.data(), envpPointers.data()) == 0;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (!started) return std::nullopt;
    return pid;
}

// Waits for the child, retrying when a signal interrupts the wait.
int reap(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    return status;
}

void pause10ms() {
    timespec pause{0, 10'000'000};
    ::nanosleep(&pause, nullptr);
}

} // namespace

std::optional<std::string> run(const std::string& path, const std::vector<std::string>& arguments, double timeout,
                               std::size_t limit) {
    Pipe pipe;
    if (pipe.read < 0) return std::nullopt;
    if (::fcntl(pipe.read, F_SETFL, O_NONBLOCK) != 0) return std::nullopt;

    const auto child = spawn(path, arguments, pipe.write);
    if (!child) return std::nullopt;
    closeQuietly(pipe.write);

    const Clock& clock = Clock::system();
    const double deadline = clock.uptime() + timeout;
    std::string output;
    char buffer[8192];
    bool running = true;
    int status = 0;

    for (;;) {
        const ssize_t count = ::read(pipe.read, buffer, sizeof buffer);
        if (count > 0) {
            if (output.size() + static_cast<std::size_t>(count) > limit) break;
            output.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0) {
            if (running) {
                const pid_t done = ::waitpid(*child, &status, WNOHANG);
                if (done == *child) running = false;
                // Reaped elsewhere: its status is unknown and its pid may be reused, so never kill it.
                else if (done < 0 && errno != EINTR) return std::nullopt;
            }
            if (!running) {
                if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return output;
                return std::nullopt;
            }
        } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            break;
        }
        // Written so that a timeout that is not a number ends the run at once.
        if (!(clock.uptime() < deadline)) break;
        if (count <= 0) pause10ms();
    }

    if (running) {
        ::kill(*child, SIGKILL);
        reap(*child);
    }
    return std::nullopt;
}

} // namespace quarno::BoundedMetricCommand
