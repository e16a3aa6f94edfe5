/*
 * Checks which samples a history keeps and what it strips from them. Snapshots go in through
 * append() and are read back through samples(), oldest append first. Two limits act together: a
 * sample goes once it is more than 900 s older than the one just appended, and no more than 901
 * entries stay. The clock tests show that age, not position, decides the first limit, while the
 * cap takes from the front. The last two tests compare a stored copy with the snapshot that was
 * handed in.
 */
#include "QuarnoTirelCore/TirelHistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quarno {
namespace {

using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::seconds;
using Clock = std::chrono::system_clock;

// A fixed instant, so that ages follow from the offsets in each test and not from the time of the
// run.
const Clock::time_point start = Clock::time_point(seconds(1'798'700'000));

// The offset may be negative: the clock tests pass values that land almost an hour before the
// start.
TirelSnapshot snapshotAt(Clock::duration offset) {
    TirelSnapshot snapshot;
    snapshot.date = start + offset;
    return snapshot;
}

TEST(TirelHistory, StartsEmptyAndKeepsTheFirstSample) {
    TirelHistory history;
    EXPECT_TRUE(history.samples().empty());
    const TirelSnapshot snapshot = snapshotAt(seconds(0));
    history.append(snapshot);
    ASSERT_EQ(history.samples().size(), 1u);
    EXPECT_EQ(history.samples()[0].id, snapshot.id);
}

TEST(TirelHistory, WindowAndCapAtSteadySpacing) {
    struct Case {
        milliseconds spacing;
        int appends;
        std::size_t kept;
        seconds oldestAge;
    };
    // With enough appends, the kept count is the smaller of 900 s / spacing + 1 and 901. At 3 s
    // that is 300 + 1 = 301. At 500 ms the window would allow 1801, so the cap wins, and 901
    // entries with 900 gaps of 0.5 s span 450 s.
    const Case cases[] = {
        {seconds(2), 451, 451, seconds(900)}, // 15 minutes: dates 0...900 s back
        {seconds(2), 2000, 451, seconds(900)},
        {seconds(1), 901, 901, seconds(900)},
        {seconds(1), 3000, 901, seconds(900)},
        {milliseconds(500), 3000, 901, seconds(450)}, // the cap bounds it before the window does
        {seconds(3), 1000, 301, seconds(900)},
    };
    for (const auto& c : cases) {
        TirelHistory history;
        for (int i = 0; i < c.appends; ++i) history.append(snapshotAt(c.spacing * i));
        const auto& samples = history.samples();
        ASSERT_EQ(samples.size(), c.kept) << c.spacing.count() << " ms × " << c.appends;
        EXPECT_EQ(samples.back().date - samples.front().date, c.oldestAge);
        EXPECT_TRUE(std::is_sorted(samples.begin(), samples.end(),
                                   [](const auto& a, const auto& b) { return a.date < b.date; }));
    }
}

TEST(TirelHistory, SampleExactlyAtTheWindowStays) {
    struct Case {
        Clock::duration age;
        std::size_t kept;
    };
    // The limit is inclusive: 900 s exactly still counts as inside, and one microsecond more drops
    // the first sample.
    const Case cases[] = {
        {seconds(900), 2},
        {seconds(900) + std::chrono::microseconds(1), 1},
        {seconds(899), 2},
    };
    for (const auto& c : cases) {
        TirelHistory history;
        history.append(snapshotAt(seconds(0)));
        history.append(snapshotAt(c.age));
        EXPECT_EQ(history.samples().size(), c.kept);
    }
}

TEST(TirelHistory, ClockSetBackKeepsOlderSamplesUntilTheCap) {
    TirelHistory history;
    for (int i = 0; i < 600; ++i) history.append(snapshotAt(seconds(i)));
    // These dates lie behind the stored ones, so the old samples look newer than the latest and
    // have no positive age to expire by. Of 600 + 400 = 1000 appends the cap removes 99, which
    // leaves the one at 99 s in front.
    for (int i = 0; i < 400; ++i) history.append(snapshotAt(seconds(599 + i) - hours(1)));
    const auto& samples = history.samples();
    ASSERT_EQ(samples.size(), 901u);
    EXPECT_EQ(samples.front().date, start + seconds(99)); // only the cap removed the oldest
    EXPECT_EQ(samples.back().date, start + seconds(998) - hours(1));
    // Order is that of arrival, not of date, so code that reads the samples can't count on rising
    // dates after a clock change.
    EXPECT_FALSE(
        std::is_sorted(samples.begin(), samples.end(), [](const auto& a, const auto& b) { return a.date < b.date; }));
}

TEST(TirelHistory, ClockSetForwardLeavesOnlyTheNewSample) {
    TirelHistory history;
    for (int i = 0; i < 100; ++i) history.append(snapshotAt(seconds(2 * i)));
    // The last regular sample is at 198 s and this one at 3800 s, so even the youngest is 3602 s
    // old and the whole past goes at once.
    const TirelSnapshot later = snapshotAt(seconds(200) + hours(1));
    history.append(later);
    ASSERT_EQ(history.samples().size(), 1u);
    EXPECT_EQ(history.samples()[0].id, later.id);
}

TEST(TirelHistory, WindowRemovesOldSamplesWhereverTheyStand) {
    TirelHistory history;
    history.append(snapshotAt(seconds(1000)));
    history.append(snapshotAt(seconds(10)));   // clock set back
    // Seen from 1005 s the middle sample is 995 s old and goes, while the one before it is 5 s old
    // and stays. Trimming that stopped at the first young sample from the front would miss it.
    history.append(snapshotAt(seconds(1005))); // clock set right again
    ASSERT_EQ(history.samples().size(), 2u);
    EXPECT_EQ(history.samples()[0].date, start + seconds(1000));
    EXPECT_EQ(history.samples()[1].date, start + seconds(1005));
}

TEST(TirelHistory, StoresASlimmedCopy) {
    TirelSnapshot snapshot = snapshotAt(seconds(0));
    snapshot.cpu = 42;
    snapshot.memoryUsed = 1'000'000;
    snapshot.processes = {{1, "init", 0.5, 4096, std::nullopt, std::nullopt}};
    snapshot.volumes = {{"/", "/", "/", 10, 5, std::nullopt, std::nullopt, std::nullopt}};
    snapshot.wifi = {{"wlan0", true, -60, -90, 36, 866}};
    snapshot.cpuTopology = {{"Performance", 8, 16}};
    snapshot.networkInterfaces = {"eth0"};
    snapshot.networkAddresses = {{"eth0", "IPv4", "192.0.2.2"}};
    snapshot.processNetwork = std::vector<ProcessNetworkSample>{{7, "curl", 10, 1}};
    snapshot.processNetworkSampledAt = snapshot.date;
    snapshot.gpus = {{1, "card0", 35.0}, {2, "card1", std::nullopt}};
    snapshot.diskIO = {{9, "vda", 100.0, std::nullopt}};
    snapshot.cpuPerCore = {12.5, std::nullopt};
    snapshot.loadAverages = std::vector<double>{1, 2, 3};
    snapshot.vmRates = VMTransferRates{1, 2, 3, 4};
    snapshot.battery = BatterySample(50, 100, true, false, false, std::nullopt, 30);
    snapshot.powerSource = "AC Power";
    snapshot.lowPowerMode = false;
    snapshot.receivedSinceLaunch = 77;

    TirelHistory history;
    history.append(snapshot);
    const TirelSnapshot& stored = history.samples().at(0);

    // Starting from the full snapshot means that a field not cleared below must come through
    // unchanged, the battery and disk figures included.
    TirelSnapshot expected = snapshot;
    expected.processes.clear();
    expected.volumes.clear();
    expected.wifi.clear();
    expected.cpuTopology.clear();
    expected.networkInterfaces.clear();
    expected.networkAddresses.clear();
    expected.processNetwork.reset();
    expected.processNetworkSampledAt.reset();
    expected.gpus.clear();
    // The GPU list shrinks to a map from id to percentage. Card 2 has no reading and therefore
    // gets no entry.
    expected.gpuUtilizations = {{1, 35.0}};
    EXPECT_EQ(stored, expected);
    // The slimming must work on the history's copy and leave the caller's snapshot whole.
    EXPECT_EQ(snapshot.gpus.size(), 2u);
    // Nothing of the dropped lists stays allocated in the 900 stored samples.
    EXPECT_EQ(stored.processes.capacity(), 0u);
    // Equality can't show this, because a vector emptied with clear() compares equal and yet keeps
    // its buffer.
    EXPECT_EQ(stored.volumes.capacity(), 0u);
    EXPECT_EQ(stored.gpus.capacity(), 0u);
}

TEST(TirelHistory, GpuUtilizationsKeepOnlyValidPercentages) {
    const double nan = std::nan("");
    TirelSnapshot snapshot = snapshotAt(seconds(0));
    // Both ends, 0 and 100, are valid; 100.5, -1, NaN and infinity are left out. For a repeated id
    // the later valid reading wins, so 7 ends at 60, but a missing one doesn't erase the earlier,
    // so 8 stays at 10.
    snapshot.gpus = {{1, "a", 0.0},   {2, "b", 100.0},
                     {3, "c", 100.5}, {4, "d", -1.0},
                     {5, "e", nan},   {6, "f", std::numeric_limits<double>::infinity()},
                     {7, "g", 20.0},  {7, "g again", 60.0},
                     {8, "h", 10.0},  {8, "h again", std::nullopt}};
    snapshot.gpuUtilizations = {{99, 50.0}}; // replaced, not merged
    TirelHistory history;
    history.append(snapshot);
    const std::map<std::uint64_t, double> expected{{1, 0.0}, {2, 100.0}, {7, 60.0}, {8, 10.0}};
    EXPECT_EQ(history.samples().at(0).gpuUtilizations, expected);
}

} // namespace
} // namespace quarno
