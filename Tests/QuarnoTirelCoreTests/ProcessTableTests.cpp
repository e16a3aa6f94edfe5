// The process table's shortcut for processes that have not run since their last reading:
// fixture trees stand in for /proc where the kernel's figures must be scripted, and a real
// child shows that the kernel's own figures move when a process runs.

#include "QuarnoTirelCore/Platform/Linux/ProcessTable.h"
#include "TemporaryTree.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>

namespace quarno {
namespace {

using testing::TemporaryTree;

// At this id the table's every-eighth-listing refresh falls on the eighth listing, after
// the steps of these tests.
constexpr std::int32_t pid = 104;

struct Stat {
    std::string name = "worker";
    char state = 'S';
    int threads = 1;
    std::uint64_t userTicks = 10;
    std::uint64_t start = 5000;
    std::uint64_t residentPages = 50;
};

std::string statRecord(const Stat& s) {
    return std::to_string(pid) + " (" + s.name + ") " + s.state + " 1 1 1 0 -1 4194560 0 0 0 0 " +
           std::to_string(s.userTicks) + " 0 0 0 20 0 " + std::to_string(s.threads) + " 0 " + std::to_string(s.start) +
           " 1000 " + std::to_string(s.residentPages) + " 18446744073709551615 1\n";
}

std::string vmstat(std::uint64_t reclaimed) {
    return "pgpgin 1\npgsteal_anon 0\npgsteal_file " + std::to_string(reclaimed) + "\npswpout 0\n";
}

// One process in a fixture tree, its files written in place as the kernel's would change.
struct Fixture {
    TemporaryTree tree;
    std::string folder = std::to_string(pid);

    explicit Fixture(const Stat& stat = {}, const char* schedule = "5000 0 7\n") {
        write(folder, stat, schedule);
        tree.file("vmstat", vmstat(0));
    }
    void write(const std::string& into, const Stat& stat, const char* schedule) {
        tree.file(into + "/stat", statRecord(stat));
        tree.file(into + "/io", "read_bytes: 4096\nwrite_bytes: 8192\n");
        if (schedule) tree.file(into + "/schedstat", schedule);
        tree.file(into + "/statm", "900 60 40 5 0 85 0\n");
    }
};

ProcessReading cycle(ProcessTable& table) {
    EXPECT_TRUE(table.processIds());
    return table.read(pid);
}

std::uint64_t nanoseconds(std::uint64_t ticks) {
    return ticks * 1'000'000'000 / static_cast<std::uint64_t>(::sysconf(_SC_CLK_TCK));
}

TEST(ProcessTable, AProcessThatHasNotRunKeepsItsLastReading) {
    Fixture fixture;
    ProcessTable table(fixture.tree.path());
    const std::uint64_t page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    // The first reading has no schedule figures from before it, the second records them.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(cycle(table).task);
    EXPECT_EQ(table.restingReadings(), 0u);

    // Records that change while the figures stay are not read again: the process did not run.
    Stat moved{.name = "renamed", .userTicks = 20, .residentPages = 70};
    fixture.tree.file(fixture.folder + "/stat", statRecord(moved));
    auto resting = cycle(table);
    ASSERT_TRUE(resting.task);
    EXPECT_EQ(resting.task->cpuTime, nanoseconds(10));
    EXPECT_EQ(resting.name, "worker");
    EXPECT_EQ(resting.task->residentBytes, 50 * page);
    ASSERT_TRUE(resting.disk);
    EXPECT_EQ(resting.disk->written, 8192u);
    EXPECT_EQ(table.restingReadings(), 1u);

    // The kernel reclaimed pages: only the resident size is read again.
    fixture.tree.file("vmstat", vmstat(5));
    resting = cycle(table);
    ASSERT_TRUE(resting.task);
    EXPECT_EQ(resting.task->residentBytes, 60 * page);
    EXPECT_EQ(resting.task->cpuTime, nanoseconds(10));
    EXPECT_EQ(table.restingReadings(), 2u);

    // It ran: everything is read again.
    fixture.tree.file(fixture.folder + "/schedstat", "6000 0 8\n");
    const auto ran = cycle(table);
    ASSERT_TRUE(ran.task);
    EXPECT_EQ(ran.task->cpuTime, nanoseconds(20));
    EXPECT_EQ(ran.name, "renamed");
    EXPECT_EQ(ran.task->residentBytes, 70 * page);
    EXPECT_EQ(table.restingReadings(), 2u);
}

TEST(ProcessTable, ProcessesThatMayHaveRunUnseenAreReadInFull) {
    struct Case {
        const char* what;
        Stat stat;
        const char* schedule;
    };
    const std::vector<Case> cases{
        // Another thread may run while the first one sleeps.
        {"two threads", Stat{.threads = 2}, "5000 0 7\n"},
        // A running process gets no new time slice while it keeps its CPU.
        {"running", Stat{.state = 'R'}, "5000 0 7\n"},
        {"kernel without schedule figures", Stat{}, "0 0 0\n"},
        {"no schedule record", Stat{}, nullptr},
    };
    for (const Case& c : cases) {
        Fixture fixture(c.stat, c.schedule);
        ProcessTable table(fixture.tree.path());
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(cycle(table).task) << c.what;
        Stat moved = c.stat;
        moved.userTicks = 30;
        fixture.tree.file(fixture.folder + "/stat", statRecord(moved));
        const auto reading = cycle(table);
        ASSERT_TRUE(reading.task) << c.what;
        EXPECT_EQ(reading.task->cpuTime, nanoseconds(30)) << c.what;
        EXPECT_EQ(table.restingReadings(), 0u) << c.what;
    }
}

// The id goes to another process with the same schedule figures: its folder is new.
TEST(ProcessTable, AReusedIdIsReadInFull) {
    Fixture fixture;
    ProcessTable table(fixture.tree.path());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(cycle(table).task);
    ASSERT_EQ(table.restingReadings(), 1u);

    // Made beside the old folder first, so that it cannot get the old folder's inode.
    fixture.write("next", Stat{.name = "successor", .start = 7000}, "5000 0 7\n");
    std::filesystem::remove_all(fixture.tree.path(fixture.folder));
    std::filesystem::rename(fixture.tree.path("next"), fixture.tree.path(fixture.folder));
    const auto reading = cycle(table);
    ASSERT_TRUE(reading.task);
    EXPECT_EQ(reading.task->start, 7000u);
    EXPECT_EQ(reading.name, "successor");
    EXPECT_EQ(table.restingReadings(), 1u);
}

std::string loadavg(std::int32_t newest) { return "0.20 0.18 0.12 1/80 " + std::to_string(newest) + "\n"; }

bool lists(const std::optional<std::vector<std::int32_t>>& ids, std::int32_t id) {
    return ids && std::find(ids->begin(), ids->end(), id) != ids->end();
}

TEST(ProcessTable, TheListStandsWhileTheKernelGivesOutNoProcessId) {
    Fixture fixture;
    // /proc of this process's own namespace, as the kernel's "self" link shows.
    std::filesystem::create_symlink(std::to_string(::getpid()), fixture.tree.path("self"));
    fixture.tree.file("loadavg", loadavg(500));
    fixture.write("105", Stat{}, "5000 0 7\n");
    ProcessTable table(fixture.tree.path());
    EXPECT_TRUE(lists(table.processIds(), 105));

    // Only a fixture can show a process the kernel never gave an id to: the list is kept.
    fixture.write("106", Stat{}, "5000 0 7\n");
    EXPECT_FALSE(lists(table.processIds(), 106));
    EXPECT_EQ(table.keptListings(), 1u);
    fixture.tree.file("loadavg", loadavg(501));
    EXPECT_TRUE(lists(table.processIds(), 106));

    // A process that ended leaves the kept list once its records are gone.
    std::filesystem::remove_all(fixture.tree.path("105"));
    auto ids = table.processIds();
    EXPECT_EQ(table.keptListings(), 2u);
    EXPECT_FALSE(table.read(105).task);
    ids = table.processIds();
    EXPECT_FALSE(lists(ids, 105));
    EXPECT_TRUE(lists(ids, pid));

    // Every so often the folder is read anyway.
    fixture.write("107", Stat{}, "5000 0 7\n");
    bool found = false;
    for (std::uint32_t listing = 0; listing < ProcessTable::listingRenewal && !found; ++listing)
        found = lists(table.processIds(), 107);
    EXPECT_TRUE(found);
}

TEST(ProcessTable, WithoutTheKernelsCountOfIdsEveryListingReadsTheFolder) {
    const std::vector<std::pair<const char*, std::string>> cases{
        {"another namespace's /proc", std::to_string(::getpid() + 1)},
        {"no self link", ""},
    };
    for (const auto& [what, self] : cases) {
        Fixture fixture;
        if (!self.empty()) std::filesystem::create_symlink(self, fixture.tree.path("self"));
        fixture.tree.file("loadavg", loadavg(500));
        ProcessTable table(fixture.tree.path());
        ASSERT_TRUE(table.processIds()) << what;
        fixture.write("106", Stat{}, "5000 0 7\n");
        EXPECT_TRUE(lists(table.processIds(), 106)) << what;
        EXPECT_EQ(table.keptListings(), 0u) << what;
    }
}

// A session's soft limit of 1,024 descriptors would keep the records of a few hundred
// processes only: the table takes more, up to the hard limit.
TEST(ProcessTable, RaisesTheDescriptorLimitItKeepsRecordsWithin) {
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
    if (before.rlim_max <= 1024) GTEST_SKIP() << "the hard limit leaves nothing to raise";
    rlimit session = before;
    session.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &session), 0);
    { ProcessTable table; }
    rlimit after{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &after), 0);
    ::setrlimit(RLIMIT_NOFILE, &before);
    EXPECT_EQ(after.rlim_cur, std::min<rlim_t>(before.rlim_max, 32768));
}

// A child that sleeps on a pipe and, for each byte it reads, spends `busy` of CPU time.
class Sleeper {
public:
    explicit Sleeper(long busyNanoseconds) {
        int wake[2];
        if (::pipe(wake) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(wake[1]);
            char byte;
            while (::read(wake[0], &byte, 1) == 1) {
                timespec begin{}, now{};
                ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &begin);
                do ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
                while ((now.tv_sec - begin.tv_sec) * 1'000'000'000L + (now.tv_nsec - begin.tv_nsec) < busyNanoseconds);
            }
            ::_exit(0);
        }
        ::close(wake[0]);
        wake_ = wake[1];
    }
    ~Sleeper() {
        if (wake_ >= 0) ::close(wake_);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }
    void wake() { ASSERT_EQ(::write(wake_, "x", 1), 1); }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int wake_ = -1;
};

// Against the kernel: a sleeping process is answered from its schedule figures, and the
// CPU time it spends after that shows at the next reading.
TEST(ProcessTable, TheKernelsFiguresShowWhenASleepingProcessRan) {
    Sleeper child(50'000'000);
    ASSERT_GT(child.pid(), 0);
    ProcessTable table;
    auto read = [&] {
        EXPECT_TRUE(table.processIds());
        return table.read(child.pid());
    };
    // Until it sleeps in its read and a reading of it has been answered from the figures.
    std::optional<ProcessReading> before;
    for (int attempt = 0; attempt < 1000 && table.restingReadings() == 0; ++attempt) {
        before = read();
        ::usleep(5000);
    }
    ASSERT_GT(table.restingReadings(), 0u) << "the child never read as resting";
    // A process made after a listing is in the next one: the kernel gave out its id.
    Sleeper later(0);
    ASSERT_GT(later.pid(), 0);
    EXPECT_TRUE(lists(table.processIds(), later.pid()));
    ASSERT_TRUE(before && before->task);

    child.wake();
    const std::uint64_t spent = 40'000'000;
    bool shown = false;
    for (int attempt = 0; attempt < 2000 && !shown; ++attempt) {
        const auto reading = read();
        ASSERT_TRUE(reading.task);
        shown = reading.task->cpuTime >= before->task->cpuTime + spent;
        if (!shown) ::usleep(5000);
    }
    EXPECT_TRUE(shown) << "the time the child spent never showed";
}

} // namespace
} // namespace quarno
