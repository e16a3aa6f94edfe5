#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <string>
#include <vector>

extern char** environ;

namespace {

int runProbe(int delayMilliseconds) {
    const std::string delay = std::to_string(delayMilliseconds);
    std::vector<char*> argv{const_cast<char*>(QUARNO_QUIT_PROBE), const_cast<char*>(delay.c_str()), nullptr};
    pid_t pid = -1;
    if (::posix_spawn(&pid, QUARNO_QUIT_PROBE, nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The quit lands anywhere from before the first cycle ends to well into the scan.
TEST(Quit, WithASampleAndAScanInFlightEndsCleanly) {
    for (int run = 0; run < 50; ++run) EXPECT_EQ(runProbe(run % 25), 0) << "run " << run;
}

} // namespace
