#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace quarno::testing {

// A child process of the test that does nothing until it is signalled, for tests that end
// real processes. It is killed and reaped when the object goes.
class TestChildProcess {
public:
    struct Options {
        bool ignoresQuit = false;  // SIGTERM is caught and noted, and the child runs on
        std::optional<uid_t> user; // the child drops to this user (needs root)
        std::optional<pid_t> pid;  // the child gets exactly this pid (clone3 set_tid, needs root)
    };

    // Absent when the child could not be started as asked (errno says why).
    static std::unique_ptr<TestChildProcess> start(Options options);
    static std::unique_ptr<TestChildProcess> start() { return start(Options{}); }
    ~TestChildProcess();
    TestChildProcess(const TestChildProcess&) = delete;
    TestChildProcess& operator=(const TestChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // Field 22 of /proc/<pid>/stat, read once the child was ready.
    std::uint64_t startStamp() const { return start_; }

    // Waits (bounded) until a child that ignores SIGTERM has received one.
    bool waitForQuitSignal();
    // Waits (bounded) until the child ended and reaps it: the signal that ended it, or 0
    // for a normal exit; absent when it was still running at the bound.
    std::optional<int> waitForEnd();
    // Whether it runs now (not yet ended; a child that ended stays ended).
    bool running();

private:
    TestChildProcess(pid_t pid, int notes);

    pid_t pid_;
    int notes_; // read end of the pipe the child writes its notes to
    std::uint64_t start_ = 0;
    std::optional<int> ended_;
};

// The start stamp of a process (field 22 of /proc/<pid>/stat); absent when it cannot be read.
std::optional<std::uint64_t> processStartStamp(pid_t pid);

} // namespace quarno::testing
