/*
 * Starts a child that sleeps in pause and lets the parent follow it through a pipe and waitpid.
 * The child writes 'R' once its user and SIGTERM handling are set, and 'T' from its handler when
 * it survives a SIGTERM. A successful start has read 'R', so a test can signal the child at once
 * without racing its setup. An exit status can be collected only once, so running stores it in
 * ended_, which waitForEnd and the destructor check before they use the pid again.
 */
#include "QuarnoProcessTestSupport/TestChildProcess.h"

#include <fcntl.h>
#include <linux/sched.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace quarno::testing {
namespace {

// Bound on every wait: far above what a loaded machine needs, so a broken case fails
// instead of hanging the suite.
constexpr auto waitBound = std::chrono::seconds(30);

// Global because a signal handler gets only the signal number; childBody sets it before it
// installs noteQuit.
int notesToWrite = -1;

void noteQuit(int) {
    const char note = 'T';
    (void)!::write(notesToWrite, &note, 1);
}

// Runs in the new child, which may have been made by a raw clone3: plain system calls only.
[[noreturn]] void childBody(const TestChildProcess::Options& options, int notes) {
    notesToWrite = notes;
    if (options.user) {
        const auto user = static_cast<long>(*options.user);
        // The groups go first and the uid last, since a process that has given up root may no
        // longer change its groups.
        if (::syscall(SYS_setgroups, 0, nullptr) != 0 || ::syscall(SYS_setresgid, user, user, user) != 0 ||
            ::syscall(SYS_setresuid, user, user, user) != 0)
            ::_exit(71);
    }
    if (options.ignoresQuit) {
        struct sigaction action {};
        action.sa_handler = noteQuit;
        ::sigemptyset(&action.sa_mask);
        if (::sigaction(SIGTERM, &action, nullptr) != 0) ::_exit(72);
    } else {
        ::signal(SIGTERM, SIG_DFL);
    }
    const char ready = 'R';
    if (::write(notes, &ready, 1) != 1) ::_exit(73);
    for (;;) ::pause();
}

bool readNote(int fd, char wanted) {
    const auto deadline = std::chrono::steady_clock::now() + waitBound;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd entry{fd, POLLIN, 0};
        // The 200 ms limit brings the loop back to the deadline check even when no note arrives.
        const int ready = ::poll(&entry, 1, 200);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        char note = 0;
        const ssize_t count = ::read(fd, &note, 1);
        if (count <= 0) return false; // the child ended
        if (note == wanted) return true;
    }
    return false;
}

} // namespace

std::optional<std::uint64_t> processStartStamp(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::stringstream text;
    text << file.rdbuf();
    const std::string record = text.str();
    // The name may itself contain spaces and ')', so counting starts after the last one: in "7 (a)
    // b) S 1" the rest is " S 1", and S is field 3.
    const auto close = record.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(record.substr(close + 1));
    std::string field;
    // Field 3 (state) follows the name; the start stamp is field 22.
    for (int number = 3; number <= 22; ++number)
        if (!(fields >> field)) return std::nullopt;
    try {
        return std::stoull(field);
    } catch (...) {
        return std::nullopt;
    }
}

std::unique_ptr<TestChildProcess> TestChildProcess::start(Options options) {
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) return nullptr;
    pid_t pid = -1;
    if (options.pid) {
        // Without flags or a stack, clone3 acts like fork: the child continues here on a copy of
        // the parent's memory.
        clone_args args{};
        args.exit_signal = SIGCHLD;
        pid_t wanted = *options.pid;
        args.set_tid = reinterpret_cast<std::uint64_t>(&wanted);
        args.set_tid_size = 1;
        pid = static_cast<pid_t>(::syscall(SYS_clone3, &args, sizeof args));
    } else {
        pid = ::fork();
    }
    if (pid == 0) {
        ::close(pipe[0]);
        childBody(options, pipe[1]);
    }
    // Saved because close may overwrite it. With the parent's write end closed, readNote sees end
    // of file when the child dies.
    const int error = errno;
    ::close(pipe[1]);
    if (pid < 0) {
        ::close(pipe[0]);
        errno = error;
        return nullptr;
    }
    // Owned from here on, so the early return below also kills and reaps the child.
    std::unique_ptr<TestChildProcess> child(new TestChildProcess(pid, pipe[0]));
    const auto start = readNote(pipe[0], 'R') ? processStartStamp(pid) : std::nullopt;
    if (!start) return nullptr;
    child->start_ = *start;
    return child;
}

TestChildProcess::TestChildProcess(pid_t pid, int notes) : pid_(pid), notes_(notes) {}

// Once ended_ is set the pid has been reaped and may belong to another process, so it must not be
// signalled.
TestChildProcess::~TestChildProcess() {
    if (!ended_) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {}
    }
    ::close(notes_);
}

bool TestChildProcess::waitForQuitSignal() { return readNote(notes_, 'T'); }

std::optional<int> TestChildProcess::waitForEnd() {
    const auto deadline = std::chrono::steady_clock::now() + waitBound;
    while (!ended_ && std::chrono::steady_clock::now() < deadline) {
        if (!running()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return ended_;
}

bool TestChildProcess::running() {
    if (ended_) return false;
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done != pid_) return true;
    // A child killed by SIGKILL gives 9; one that left through _exit(72) gives 0.
    ended_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return false;
}

} // namespace quarno::testing
