/*
 * Runs the process control against real child processes, and every test runs twice, once per way
 * of signalling. A test starts a child, names it by pid and start stamp, asks the control to
 * describe it or to say why it would be refused, then opens a handle and sends through that. The
 * expected outcome is checked on both sides: the value that the control returns, and whether the
 * child ended or still runs. Two tests need root and skip themselves without it.
 */
#include "QuarnoTirelCore/Platform/Linux/LinuxProcessControl.h"

#include "QuarnoProcessTestSupport/TestChildProcess.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>

namespace quarno {
namespace {

using testing::TestChildProcess;

// The start stamp goes with the pid because the kernel hands pids out again; the pair tells two
// processes that had the same pid apart.
ProcessIdentity identity(const TestChildProcess& child) { return {child.pid(), child.startStamp()}; }

TestChildProcess::Options ignoringQuit() {
    TestChildProcess::Options options;
    options.ignoresQuit = true;
    return options;
}

TestChildProcess::Options asUser(uid_t user) {
    TestChildProcess::Options options;
    options.user = user;
    return options;
}

TestChildProcess::Options withPid(pid_t pid) {
    TestChildProcess::Options options;
    options.pid = pid;
    return options;
}

// Both ways of signalling: through a pidfd, and the start check right before kill().
class ProcessControlTest : public ::testing::TestWithParam<bool> {
protected:
    LinuxProcessControl control{GetParam()};
};

// The generated suffix becomes part of the test name, where gtest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Signalling, ProcessControlTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "Pidfd" : "StartCheckBeforeKill";
                         });

TEST_P(ProcessControlTest, DescribesAnOwnChildAndQuitsIt) {
    auto child = TestChildProcess::start();
    ASSERT_TRUE(child);
    const auto description = control.describe(identity(*child));
    ASSERT_TRUE(description);
    EXPECT_EQ(description->uid, ::getuid());
    EXPECT_FALSE(description->userName.empty());
    // A forked child runs this test program with its arguments.
    EXPECT_EQ(description->executable, std::filesystem::read_symlink("/proc/self/exe").string());
    EXPECT_NE(description->commandLine.find("QuarnoTirelCoreTests"), std::string::npos) << description->commandLine;
    EXPECT_EQ(control.refusal(identity(*child), description), ProcessRefusal::none);

    auto handle = control.open(identity(*child));
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->description(), *description);
    // The handle outlives the process on purpose: it is used once more below, after the child has
    // been reaped.
    EXPECT_EQ(handle->send(ProcessSignal::quit), SignalOutcome::sent);
    EXPECT_EQ(child->waitForEnd(), SIGTERM);
    // Gone and reaped: neither described nor signalled any more.
    EXPECT_FALSE(control.describe(identity(*child)));
    EXPECT_FALSE(control.open(identity(*child)));
    EXPECT_EQ(handle->send(ProcessSignal::forceQuit), SignalOutcome::noSuchProcess);
}

TEST_P(ProcessControlTest, AProcessIgnoringQuitEndsOnForceQuit) {
    auto child = TestChildProcess::start(ignoringQuit());
    ASSERT_TRUE(child);
    auto handle = control.open(identity(*child));
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->send(ProcessSignal::quit), SignalOutcome::sent);
    // Without this wait, the next check could pass merely because the signal had not arrived yet.
    ASSERT_TRUE(child->waitForQuitSignal());
    EXPECT_TRUE(child->running());
    EXPECT_EQ(handle->send(ProcessSignal::forceQuit), SignalOutcome::sent);
    EXPECT_EQ(child->waitForEnd(), SIGKILL);
}

TEST_P(ProcessControlTest, APidReusedAfterTheMenuOpenedIsNeverSignalled) {
    if (::getuid() != 0) GTEST_SKIP() << "giving a child a chosen pid needs root";
    // The first child ends after its handle was opened; a second one is made with its pid.
    std::unique_ptr<TestChildProcess> second;
    std::unique_ptr<ProcessHandle> handle;
    ProcessIdentity first;
    // Each round replaces both the identity and the handle, so after the loop they belong to the
    // very child whose pid the second one took over.
    for (int attempt = 0; attempt < 5 && !second; ++attempt) {
        auto child = TestChildProcess::start();
        ASSERT_TRUE(child);
        first = identity(*child);
        handle = control.open(first);
        ASSERT_TRUE(handle);
        ::kill(child->pid(), SIGKILL);
        // A killed child keeps its pid as a zombie until it is waited for, so the pid is not free
        // before this.
        ASSERT_TRUE(child->waitForEnd());
        // Another program may take the free pid first (EEXIST): try again with a new one.
        second = TestChildProcess::start(withPid(first.pid));
        if (!second && errno != EEXIST) GTEST_SKIP() << "clone3 with a chosen pid: " << std::strerror(errno);
        // Start stamps count clock ticks: a child made within the same tick would carry the
        // same stamp, so it is made again until the tick has passed.
        for (int again = 0; again < 1000 && second && second->startStamp() == first.start; ++again) {
            // The old child must be gone before the next start, since it still holds the wanted
            // pid. If that start fails, second stays empty, the inner loop ends and the outer one
            // begins a new round.
            second.reset();
            second = TestChildProcess::start(withPid(first.pid));
        }
    }
    ASSERT_TRUE(second);
    ASSERT_EQ(second->pid(), first.pid);
    ASSERT_NE(second->startStamp(), first.start);

    // This handle was opened for the first child, so a force quit must not reach the process that
    // now has the pid.
    EXPECT_EQ(handle->send(ProcessSignal::forceQuit), SignalOutcome::noSuchProcess);
    EXPECT_FALSE(control.describe(first));
    EXPECT_FALSE(control.open(first));
    EXPECT_TRUE(second->running());
    EXPECT_TRUE(control.open(identity(*second)));
}

TEST_P(ProcessControlTest, AnotherUsersProcessIsNeverSignalledEvenAsRoot) {
    if (::getuid() != 0) GTEST_SKIP() << "a child of another user needs root";
    auto child = TestChildProcess::start(asUser(65534));
    ASSERT_TRUE(child);
    const auto description = control.describe(identity(*child));
    ASSERT_TRUE(description);
    EXPECT_EQ(description->uid, 65534u);
    // The user id need not have an account; its number as text is then expected as the name.
    const passwd* account = ::getpwuid(65534);
    EXPECT_EQ(description->userName, account ? account->pw_name : "65534");
    EXPECT_EQ(control.refusal(identity(*child), description), ProcessRefusal::otherUser);
    auto handle = control.open(identity(*child));
    ASSERT_TRUE(handle);
    // Opening works, sending does not. As root the kernel would let this signal through, so the
    // refusal has to come from the control itself.
    EXPECT_EQ(handle->send(ProcessSignal::forceQuit), SignalOutcome::notPermitted);
    EXPECT_TRUE(child->running());
}

TEST_P(ProcessControlTest, TheAppItselfAndStaleRowsAreRefused) {
    const ProcessIdentity self{static_cast<std::int32_t>(::getpid()), *testing::processStartStamp(::getpid())};
    const auto description = control.describe(self);
    ASSERT_TRUE(description);
    EXPECT_EQ(control.refusal(self, description), ProcessRefusal::self);
    auto handle = control.open(self);
    ASSERT_TRUE(handle);
    // A quit that was really sent would hit the test program, as SIGTERM.
    EXPECT_EQ(handle->send(ProcessSignal::quit), SignalOutcome::notPermitted);

    auto child = TestChildProcess::start();
    ASSERT_TRUE(child);
    // A row whose start stamp is not the running process's: the pid went to another start.
    const ProcessIdentity stale{child->pid(), child->startStamp() + 1};
    EXPECT_FALSE(control.describe(stale));
    EXPECT_FALSE(control.open(stale));
    EXPECT_EQ(control.refusal(stale, std::nullopt), ProcessRefusal::ended);
    // To kill(), pid 0 means the caller's own process group and -1 every process it may signal, so
    // neither may ever yield a handle.
    EXPECT_FALSE(control.open({0, 0}));
    EXPECT_FALSE(control.open({-1, 0}));
    EXPECT_TRUE(child->running());
}

} // namespace
} // namespace quarno
