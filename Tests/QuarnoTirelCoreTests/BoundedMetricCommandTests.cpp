#include "QuarnoTirelCore/BoundedMetricCommand.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <thread>

using quarno::BoundedMetricCommand::run;

extern char** environ;

namespace {

std::optional<std::string> shell(const std::string& script, double timeout = 20, std::size_t limit = 1 << 20) {
    return run("/bin/sh", {"-c", script}, timeout, limit);
}

// True when this test process has no child left, running or unreaped.
bool noChildLeft() {
    errno = 0;
    return ::waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

} // namespace

TEST(BoundedMetricCommand, ReturnsOutputOnlyForACleanExitWithinTheLimit) {
    struct Case {
        const char* script;
        std::size_t limit;
        std::optional<std::string> expected;
    } cases[] = {
        {"printf hello", 100, "hello"},
        {"true", 100, ""},
        {"head -c 20000 /dev/zero | tr '\\0' x", 20000, std::string(20000, 'x')}, // exactly the limit
        {"head -c 20001 /dev/zero | tr '\\0' x", 20000, std::nullopt},            // one byte more
        {"printf x", 0, std::nullopt},
        {"printf partial; exit 1", 100, std::nullopt},
        {"printf partial; kill -9 $$", 100, std::nullopt},
        {"printf out; printf err >&2", 100, "out"},                // standard error is not captured
        {"cat; printf 'stdin was empty'", 100, "stdin was empty"}, // standard input reads EOF at once
        {"exec >&-; sleep 0.3; exit 0", 100, ""},                  // closes its output early, still polled
        {"exec >&-; sleep 0.3; exit 3", 100, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shell(c.script, 20, c.limit), c.expected) << c.script;
        EXPECT_TRUE(noChildLeft()) << c.script;
    }
}

TEST(BoundedMetricCommand, ArgumentsReachTheProgramUnchangedWithoutAShell) {
    EXPECT_EQ(run("/usr/bin/printf", {"%s|%s", "a b; $(id)", "*"}, 20, 100), "a b; $(id)|*");
}

TEST(BoundedMetricCommand, ChildSeesTheCLocale) {
    ::setenv("LANG", "de_DE.UTF-8", 1);
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    ::setenv("QUARNO_PROBE", "kept", 1);
    EXPECT_EQ(shell("printf '%s|%s|%s' \"$LC_ALL\" \"$LANG\" \"$QUARNO_PROBE\""), "C|C|kept");
    EXPECT_EQ(shell("env | grep -c -E '^(LANG|LC_ALL)='"), "2\n");
    ::unsetenv("LANG");
    ::unsetenv("LC_ALL");
    EXPECT_EQ(shell("printf '%s|%s' \"$LC_ALL\" \"$LANG\""), "C|C");
}

TEST(BoundedMetricCommand, KillsAndReapsAChildAtItsLimits) {
    // Past the deadline without output; over the limit while still running.
    EXPECT_EQ(shell("exec sleep 60", 0.3), std::nullopt);
    EXPECT_TRUE(noChildLeft());
    EXPECT_EQ(shell("head -c 9000 /dev/zero; exec sleep 60", 20, 8192), std::nullopt);
    EXPECT_TRUE(noChildLeft());
    EXPECT_EQ(shell("printf early; exec sleep 60", 0.3), std::nullopt);
    EXPECT_TRUE(noChildLeft());
}

TEST(BoundedMetricCommand, MissingProgramStartsNothing) {
    EXPECT_EQ(run("/nonexistent/quarno-tool", {}, 5, 100), std::nullopt);
    EXPECT_EQ(run("/etc/hostname", {}, 5, 100), std::nullopt); // not executable
    EXPECT_EQ(run("", {}, 5, 100), std::nullopt);
    EXPECT_TRUE(noChildLeft());
}

// A program started by another thread while a run is under way must not inherit the
// run's pipe: it would hold the pipe open and delay the end of the output until it exits.
TEST(BoundedMetricCommand, SiblingChildrenDoNotHoldThePipeOpen) {
    constexpr int runners = 4, rounds = 10, mostSiblings = 200;
    std::atomic<bool> done{false};
    std::vector<pid_t> siblings;
    std::thread spawner([&] {
        // Siblings inherit every descriptor that is not close-on-exec; only their standard
        // output and error are kept away from the test runner's pipes.
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        while (!done && siblings.size() < mostSiblings) {
            char sleepPath[] = "/bin/sleep", seconds[] = "60";
            char* argv[] = {sleepPath, seconds, nullptr};
            pid_t pid = -1;
            if (posix_spawn(&pid, sleepPath, &quiet, nullptr, argv, environ) == 0) siblings.push_back(pid);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        posix_spawn_file_actions_destroy(&quiet);
    });
    std::atomic<int> succeeded{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < runners; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < rounds; ++i)
                if (run("/bin/echo", {"x"}, 20, 100) == "x\n") ++succeeded;
        });
    for (auto& thread : threads) thread.join();
    done = true;
    spawner.join();
    for (pid_t pid : siblings) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    EXPECT_EQ(succeeded, runners * rounds);
}
