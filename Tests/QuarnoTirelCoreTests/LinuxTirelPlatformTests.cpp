// Readings of the machine the tests run on; they assert only what holds on any Linux.

#include "QuarnoFoundation/Clock.h"
#include "QuarnoTirelCore/ExtendedMetricReader.h"
#include "QuarnoTirelCore/HostProbes.h"
#include "QuarnoTirelCore/NetworkProbes.h"
#include "QuarnoTirelCore/Platform/Linux/LinuxTirelPlatform.h"
#include "QuarnoTirelCore/Platform/Linux/ProcessRecordParser.h"
#include "QuarnoTirelCore/Platform/Linux/ProcessTable.h"
#include "QuarnoTirelCore/ProcessProbe.h"

#include <gtest/gtest.h>

#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace quarno {
namespace {

// The test program's name is longer than the kernel keeps, so it comes from the command line.
std::string ownName() { return program_invocation_short_name; }

TEST(LinuxTirelPlatform, ListsThisProcessWithNameAndMemory) {
    LinuxTirelPlatform platform;
    ProcessBaselines baselines;
    ProcessDiskIOTracker tracker;
    // The first call has no elapsed time and only fills the baselines; the CPU share checked below
    // needs this earlier reading.
    ProcessProbe::processSamples(platform, std::nullopt, baselines, tracker);
    // The 1.0 s is not the real time between the calls, so the test asks only that a CPU figure
    // exists, not what it is.
    const auto samples = ProcessProbe::processSamples(platform, 1.0, baselines, tracker);
    // Points into samples, which must stay unchanged while it is in use.
    const ProcessSample* self = nullptr;
    for (const auto& s : samples)
        if (s.id == ::getpid()) self = &s;
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self->name, ownName());
    EXPECT_GT(self->memory, 0u);
    EXPECT_TRUE(self->cpu);
    for (const auto& s : samples) EXPECT_GT(s.id, 0);
    // One baseline for each sample and no more, so processes that have ended do not pile up in the
    // map.
    EXPECT_EQ(baselines.size(), samples.size());
}

TEST(LinuxTirelPlatform, SystemReadings) {
    LinuxTirelPlatform platform;
    EXPECT_GT(HostProbes::physicalMemory(platform), 0u);
    const auto root = HostProbes::rootDisk(platform);
    ASSERT_TRUE(root.totalBytes);
    EXPECT_GT(*root.totalBytes, 0u);
    // A missing available figure counts as 0 and passes, while the total is required above.
    EXPECT_LE(root.availableBytes.value_or(0), *root.totalBytes);
    EXPECT_TRUE(HostProbes::cpuTicks(platform));
    const auto cores = HostProbes::coreTicks(platform);
    EXPECT_FALSE(cores.ticks.empty());
    // Ids and ticks are parallel lists, and usage compares the ids to see whether the processors
    // changed.
    EXPECT_EQ(cores.processorIds.size(), cores.ticks.size());
    const auto memory = HostProbes::memoryCategories(platform);
    ASSERT_TRUE(memory);
    // The three categories are parts of the same memory, so counting a page in two of them could
    // push the sum above the physical size.
    EXPECT_LE(memory->active + memory->wired + memory->compressed, HostProbes::physicalMemory(platform));
    EXPECT_GT(memory->transfers.pageSize, 0u);
    EXPECT_TRUE(HostProbes::uptime(platform, Clock::system()));
    EXPECT_TRUE(HostProbes::swap(platform));
    EXPECT_TRUE(HostProbes::loadAverages(platform));
}

TEST(LinuxTirelPlatform, LoopbackIsListedButNotCounted) {
    LinuxTirelPlatform platform;
    bool loopback = false;
    // The platform must list lo and flag it as loopback; leaving it out of the totals is the job
    // of NetworkProbes.
    for (const auto& link : platform.interfaceStatistics())
        if (link.name == "lo") loopback = link.loopback;
    EXPECT_TRUE(loopback);
    EXPECT_FALSE(NetworkProbes::networkCounters(platform).contains("lo"));
}

// Within a cycle the CPU figures come from one read of /proc/stat; a new cycle, or no cycle
// at all, reads it again.
TEST(LinuxTirelPlatform, ReadingsOfOneCycleShareOneRead) {
    LinuxTirelPlatform platform;
    // Gives up after 500 tries of 5 ms, about 2.5 s. A failed reading counts as no change and is
    // tried again.
    const auto later = [&](const CPUTickCounts& before) { // waits until the counters move on, ~10 ms
        for (int attempt = 0; attempt < 500; ++attempt) {
            ::usleep(5000);
            if (const auto now = platform.hostCPUTicks(); now && !(*now == before)) return true;
        }
        return false;
    };
    const auto first = platform.hostCPUTicks();
    ASSERT_TRUE(first);
    EXPECT_TRUE(later(*first)); // no cycle begun: every reading is fresh

    // From here on the first reading is kept until the next beginCycle.
    platform.beginCycle();
    const auto inCycle = platform.hostCPUTicks();
    ASSERT_TRUE(inCycle);
    ::usleep(50000);
    // The 50 ms are several counter steps, so a second read of the file would very likely differ;
    // equal values show that the first one was kept.
    EXPECT_EQ(platform.hostCPUTicks(), inCycle);
    EXPECT_TRUE(platform.processorTicks()); // from the same read

    platform.beginCycle();
    const auto next = platform.hostCPUTicks();
    ASSERT_TRUE(next);
    // The sleep above has already moved the counters on, so there is no need to wait again.
    EXPECT_FALSE(*next == *inCycle);
}

// In a network namespace of its own, whose loopback starts down and without an address, a
// platform that has read the links once sees loopback come up, get its address and count
// traffic. Runs in a child: a namespace is the calling process's, and a test process has threads.
TEST(LinuxTirelPlatform, LinksAndAddressesFollowTheirChanges) {
    // The child reports through its exit code: 0 is success, 77 means not permitted here, and 1 to
    // 5 tell which step failed. Test assertions made in it would not reach the parent, and _exit
    // keeps it from running the rest of the test program.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A network namespace alone needs privileges. When that is refused, a new user namespace
        // made along with it can give the child those rights inside.
        if (::unshare(CLONE_NEWNET) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) ::_exit(77);
        // Must come after unshare: a socket belongs to the network namespace it was opened in, so
        // a platform built earlier could go on showing the host's links.
        LinuxTirelPlatform platform;
        const auto loopback = [&]() -> std::optional<InterfaceStatistics> {
            for (const auto& link : platform.interfaceStatistics())
                if (link.name == "lo") return link;
            return std::nullopt;
        };
        // An address list that could not be read counts as having no address.
        const auto hasAddress = [&] {
            const auto addresses = platform.interfaceAddresses();
            return addresses && std::any_of(addresses->begin(), addresses->end(), [](const auto& a) {
                       return a.interface == "lo" && a.numericHost == "127.0.0.1";
                   });
        };
        for (int reading = 0; reading < 2; ++reading) // the first from a link dump, then counters alone
            if (const auto lo = loopback(); !lo || lo->up || hasAddress()) ::_exit(1);
        // One datagram socket serves for the flag requests and for the traffic sent below.
        const int control = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        ifreq request{};
        std::strcpy(request.ifr_name, "lo");
        if (control < 0 || ::ioctl(control, SIOCGIFFLAGS, &request) != 0) ::_exit(2);
        // Setting the flags replaces the whole set, so they are read first and written back with
        // only IFF_UP added.
        request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
        // A refusal here is again a matter of rights, so the test is skipped, not failed.
        if (::ioctl(control, SIOCSIFFLAGS, &request) != 0) ::_exit(77);
        // Also the starting point for the byte count compared at the end.
        const auto up = loopback();
        if (!up || !up->up) ::_exit(3);
        if (!hasAddress()) ::_exit(4);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        // Nothing has to listen on this port: the interface counts a datagram as received whether
        // or not a socket takes it.
        to.sin_port = htons(9);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const char datagram[1000] = {};
        for (int i = 0; i < 10; ++i)
            ::sendto(control, datagram, sizeof datagram, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        loopback(); // a change notice may still make this one a link dump
        const auto counted = loopback();
        // Ten datagrams of 1000 bytes make at least 10000; headers come on top, so the test sets a
        // lower bound, not an exact figure.
        if (!counted || !counted->up || counted->received < up->received + 10 * sizeof datagram) ::_exit(5);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code means something only after a normal exit, so a child killed by a signal fails
    // here.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no network namespace of its own may be made here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(LinuxTirelPlatform, SlowReadersAnswer) {
    LinuxTirelPlatform platform;
    // The lists may be empty on some machines; the loops check only the entries that are there.
    for (const auto& disk : ExtendedMetricReader::diskCounters(platform)) EXPECT_FALSE(disk.name.empty());
    for (const auto& volume : ExtendedMetricReader::volumes(platform)) EXPECT_FALSE(volume.id.empty());
    const auto topology = ExtendedMetricReader::cpuTopology(platform);
    for (const auto& level : topology) EXPECT_GE(level.logicalCores, level.physicalCores);
}

// A child with a hostile name; it waits until the pipe closes.
class Child {
public:
    // Two pipes keep parent and child in step. Through ready the parent learns that the new name
    // is in place, and through hold the child learns that it may end. If a pipe cannot be made,
    // pid_ stays -1, which the test checks before going on.
    explicit Child(const char* name) {
        int ready[2], hold[2];
        if (::pipe(ready) != 0 || ::pipe(hold) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_NAME, name);
            ::close(ready[0]);
            ::close(ready[1]);
            // The child must also close its own copy of hold's write end, or its read would not
            // reach end of file when the parent closes the other one.
            char byte;
            ::close(hold[1]);
            while (::read(hold[0], &byte, 1) > 0) {}
            ::_exit(0);
        }
        ::close(ready[1]);
        char byte;
        // Nothing is ever written to ready. The read returns 0 once the child has closed its copy
        // of the write end, which it does after setting its name.
        while (::read(ready[0], &byte, 1) > 0) {}
        ::close(ready[0]);
        ::close(hold[0]);
        hold_ = hold[1];
    }
    // Closing hold_ has to come before the wait, because the child leaves its read only then.
    // Resetting pid_ lets the destructor call this again without closing or waiting twice.
    void end() {
        if (pid_ <= 0) return;
        ::close(hold_);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    ~Child() { end(); }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int hold_ = -1;
};

TEST(ProcessTable, KeptRecordsFollowTheProcessUntilItEnds) {
    // In /proc's stat line the name stands in brackets, followed by the state and numbers. This
    // name imitates the closing bracket and those fields, so a parser that stops at the first
    // bracket would read the wrong values.
    Child child("x) S 1 2 3 4");
    ASSERT_GT(child.pid(), 0);
    ProcessTable table;
    const auto ids = table.processIds();
    ASSERT_TRUE(ids);
    EXPECT_NE(std::find(ids->begin(), ids->end(), child.pid()), ids->end());
    const auto first = table.read(child.pid());
    ASSERT_TRUE(first.task);
    EXPECT_EQ(first.name, "x) S 1 2 3 4");
    const auto again = table.read(child.pid());
    ASSERT_TRUE(again.task);
    // The start stamp must be the same in both reads, as it tells this process from a later one
    // that gets the same number.
    EXPECT_EQ(again.task->start, first.task->start);
    // The table keeps files open between reads, which is what its descriptor budget limits.
    EXPECT_GT(table.openDescriptors(), 0u);
    child.end();
    EXPECT_FALSE(table.read(child.pid()).task);
}

// Copies of a program under a long name, started with a plain or a rewritten first argument.
TEST(ProcessTable, NamesCutByTheKernelComeFromTheCommandLine) {
    // The process id in the folder name keeps test runs at the same time apart.
    const std::string folder = ::testing::TempDir() + "names-" + std::to_string(::getpid());
    const std::string longName = "a-program-name-of-thirty-chars";
    ASSERT_EQ(longName.size(), 30u);
    ASSERT_EQ(std::system(("mkdir -p '" + folder + "' && cp /bin/sleep '" + folder + "/" + longName + "'").c_str()), 0);
    const std::string program = folder + "/" + longName;
    // The first argument's last path part is taken only if it begins with the 15 characters the
    // kernel kept, here a-program-name-. The worker title does not, so the cut name stays. The
    // /elsewhere path does, so its 20 characters are used although the real file name has 30.
    struct Case {
        std::string firstArgument;
        std::string expected;
    };
    const std::vector<Case> cases{
        {program, longName},
        {longName, longName},
        {"unrelated: title of a worker", longName.substr(0, 15)},
        {"/elsewhere/a-program-name-of-th", "a-program-name-of-th"},
    };
    ProcessTable table;
    for (const Case& c : cases) {
        // posix_spawn wants pointers to non-const characters but does not change the strings,
        // which live in cases for the whole loop.
        std::vector<char*> argv{const_cast<char*>(c.firstArgument.c_str()), const_cast<char*>("30"), nullptr};
        pid_t pid = -1;
        ASSERT_EQ(::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ), 0);
        // The exec has finished once the new command line is in place.
        for (int attempt = 0; attempt < 500; ++attempt) {
            std::ifstream commandLine("/proc/" + std::to_string(pid) + "/cmdline");
            if (commandLine.peek() != std::ifstream::traits_type::eof()) break;
            ::usleep(1000);
        }
        EXPECT_EQ(table.read(pid).name, c.expected) << c.firstArgument;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    std::system(("rm -rf '" + folder + "'").c_str());
}

TEST(ProcessTable, KernelThreadsAreLeftOut) {
    ProcessTable table;
    const auto ids = table.processIds();
    ASSERT_TRUE(ids);
    std::optional<std::int32_t> kernelThread;
    // Looks for a kernel thread in the raw stat files, so that the expectation does not rest on
    // the table under test.
    for (auto pid : *ids) {
        std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const auto stat = ProcessRecordParser::parseStat(text);
        if (stat && (stat->flags & ProcessRecordParser::kernelThreadFlag)) {
            kernelThread = pid;
            break;
        }
    }
    if (!kernelThread) GTEST_SKIP() << "no kernel thread is visible in this pid namespace";
    EXPECT_FALSE(table.read(*kernelThread).task);
    // Reading an ordinary process with the same table shows that the empty result above is due to
    // the kernel thread.
    EXPECT_TRUE(table.read(::getpid()).task);
}

TEST(ProcessTable, ZombiesAreNotProcesses) {
    // The child ends at once and is not waited for until the reading is done, because reaping it
    // would remove its entry from /proc.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ProcessTable table;
    // The child turns into a zombie once it has exited; it stays one until reaped below.
    std::optional<ProcessReading> reading;
    // Waits up to 1000 times 10 ms, about 10 s, and reads through the table only after the state
    // is seen to be Z.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::ifstream file("/proc/" + std::to_string(child) + "/stat");
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const auto stat = ProcessRecordParser::parseStat(text);
        if (stat && stat->state == 'Z') {
            reading = table.read(child);
            break;
        }
        ::usleep(10'000);
    }
    ::waitpid(child, nullptr, 0);
    // The outer optional tells a zombie that was never seen from one whose reading has no task.
    ASSERT_TRUE(reading) << "the child never showed as a zombie";
    EXPECT_FALSE(reading->task);
}

TEST(ProcessTable, WithoutDescriptorBudgetEveryReadOpensAndCloses) {
    // The second argument limits how many descriptors the table may keep open. With 0 the reading
    // must still work, and nothing may stay open afterwards.
    ProcessTable table("/proc", 0);
    ASSERT_TRUE(table.processIds());
    EXPECT_TRUE(table.read(::getpid()).task);
    EXPECT_EQ(table.openDescriptors(), 0u);
}

} // namespace
} // namespace quarno
