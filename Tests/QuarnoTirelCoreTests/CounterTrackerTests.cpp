/*
 * Checks rates computed from successive transfer counters, first for a stateless pair of VM
 * readings and then for two trackers that remember the previous call. A tracker replaces its whole
 * baseline on each call, even when the interval was unusable or a counter fell, so many tests need
 * a further call to show which baseline was kept. Disks are matched by id, and processes by pid
 * together with a second number that tells a reused pid apart. Each pass through the interval
 * cases builds a new tracker so that no baseline leaks into the next.
 */
#include "IntervalCases.h"

#include "QuarnoTirelCore/DiskIOTracker.h"
#include "QuarnoTirelCore/ProcessDiskIOTracker.h"
#include "QuarnoTirelCore/VMTransferCounters.h"

#include <gtest/gtest.h>

#include <limits>
#include <unordered_map>

namespace quarno {
namespace {

using testing::describe;
using testing::intervalCases;
using ProcessRates = std::unordered_map<std::int32_t, ProcessDiskIOTracker::Rates>;
constexpr std::uint64_t largest = std::numeric_limits<std::uint64_t>::max();

// Page counts are multiplied by the page size, the fifth value: 10 page-ins of 4096 bytes over 2
// seconds give 20480, and 1 swap-out gives 2048.
TEST(VMTransferCounters, RatesInBytesPerSecond) {
    const VMTransferCounters before{100, 200, 0, 5, 4096};
    const VMTransferCounters after{110, 240, 0, 6, 4096};
    EXPECT_EQ(after.rates(before, 2.0), (VMTransferRates{20480, 81920, 0, 2048}));
    EXPECT_EQ(before.rates(before, 2.0), (VMTransferRates{0, 0, 0, 0}));
    const VMTransferCounters huge{largest, 0, 0, 0, 16384};
    // The byte count here is far beyond 64 bits, so the multiplication has to happen in floating
    // point. The page difference has already rounded up to 2^64.
    EXPECT_EQ(huge.rates({0, 0, 0, 0, 16384}, 1.0)->pageInBytesPerSecond, 18446744073709551616.0 * 16384);
}

TEST(VMTransferCounters, RatesNeedAValidInterval) {
    const VMTransferCounters before{100, 200, 0, 5, 4096};
    const VMTransferCounters after{110, 240, 0, 6, 4096};
    for (const auto& c : intervalCases())
        EXPECT_EQ(after.rates(before, c.elapsed).has_value(), c.valid) << describe(c.elapsed);
    EXPECT_FALSE(after.rates(before, std::nullopt));
}

// One unusable field voids all four rates. Counts taken with different page sizes cannot be
// subtracted as bytes, and a page size of 0 is refused even when both readings agree on it.
TEST(VMTransferCounters, AbsentCases) {
    const VMTransferCounters before{100, 200, 300, 400, 4096};
    struct Case {
        const char* what;
        VMTransferCounters previous, current;
    };
    const Case cases[] = {
        {"page size changed", before, {100, 200, 300, 400, 16384}},
        {"page size 0", {100, 200, 300, 400, 0}, {100, 200, 300, 400, 0}},
        {"page-ins went down", before, {99, 200, 300, 400, 4096}},
        {"page-outs went down", before, {100, 199, 300, 400, 4096}},
        {"swap-ins went down", before, {100, 200, 299, 400, 4096}},
        {"swap-outs went down", before, {100, 200, 300, 399, 4096}},
    };
    for (const auto& c : cases) EXPECT_FALSE(c.current.rates(c.previous, 2.0)) << c.what;
}

// Results keep the order of the input, id 9 before id 3, and a disk without a baseline is still
// listed with absent rates. In the second call vda reads 4000 bytes in 2 seconds, so 2000, and its
// unchanged write counter gives 0 and not an absent value.
TEST(DiskIOTracker, FirstCallHasNoRatesAndTheSecondHas) {
    DiskIOTracker tracker;
    const auto first = tracker.observe({{9, "vda", 1000, 2000}, {3, "vdb", 0, 0}}, 2.0);
    const std::vector<DiskIOSample> none{{9, "vda", std::nullopt, std::nullopt},
                                         {3, "vdb", std::nullopt, std::nullopt}};
    EXPECT_EQ(first, none);
    const auto second = tracker.observe({{9, "vda", 5000, 2000}, {3, "vdb", 512, 1024}}, 2.0);
    const std::vector<DiskIOSample> rated{{9, "vda", 2000.0, 0.0}, {3, "vdb", 256.0, 512.0}};
    EXPECT_EQ(second, rated);
}

// The last call shows which baseline is in use: 400 - 300 gives 100, whereas a baseline left at
// 100 would give 300.
TEST(DiskIOTracker, IntervalsAndTheBaselineOfEveryCall) {
    for (const auto& c : intervalCases()) {
        DiskIOTracker tracker;
        tracker.observe({{1, "vda", 100, 100}}, 2.0);
        const auto sample = tracker.observe({{1, "vda", 300, 500}}, c.elapsed).at(0);
        EXPECT_EQ(sample.readBytesPerSecond.has_value(), c.valid) << describe(c.elapsed);
        EXPECT_EQ(sample.writeBytesPerSecond.has_value(), c.valid) << describe(c.elapsed);
        // The baseline moved to 300/500 even when the interval was invalid.
        const auto next = tracker.observe({{1, "vda", 400, 500}}, 1.0).at(0);
        EXPECT_EQ(next.readBytesPerSecond, 100.0) << describe(c.elapsed);
        EXPECT_EQ(next.writeBytesPerSecond, 0.0) << describe(c.elapsed);
    }
}

// The read counter of vda falls while its write counter rises, and both of its rates are absent.
// The first call has no interval at all but still sets the baseline for vdb.
TEST(DiskIOTracker, CounterThatWentDownVoidsOnlyItsDisk) {
    DiskIOTracker tracker;
    tracker.observe({{1, "vda", 1000, 1000}, {2, "vdb", 1000, 1000}}, std::nullopt);
    const auto samples = tracker.observe({{1, "vda", 10, 2000}, {2, "vdb", 1100, 1200}}, 1.0);
    EXPECT_FALSE(samples[0].readBytesPerSecond);
    EXPECT_FALSE(samples[0].writeBytesPerSecond);
    EXPECT_EQ(samples[1].readBytesPerSecond, 100.0);
    EXPECT_EQ(samples[1].writeBytesPerSecond, 200.0);
    // The lower value is the new baseline.
    EXPECT_EQ(tracker.observe({{1, "vda", 60, 2000}}, 1.0).at(0).readBytesPerSecond, 50.0);
}

// An empty call clears the memory. Had the reading of 100 survived it, the last call would report
// a rate of 100.
TEST(DiskIOTracker, ForgetsDisksMissingFromACall) {
    DiskIOTracker tracker;
    tracker.observe({{1, "vda", 100, 100}}, 1.0);
    EXPECT_TRUE(tracker.observe({}, 1.0).empty());
    EXPECT_FALSE(tracker.observe({{1, "vda", 200, 200}}, 1.0).at(0).readBytesPerSecond);
}

// Both copies come back as samples, but only the first is remembered: 150 - 100 gives 50. Against
// the twin's 900 the counter would seem to have fallen and there would be no rate.
TEST(DiskIOTracker, FirstOfARepeatedIdIsTheBaseline) {
    DiskIOTracker tracker;
    const auto first = tracker.observe({{1, "vda", 100, 100}, {1, "vda twin", 900, 900}}, 1.0);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[1].name, "vda twin");
    EXPECT_EQ(tracker.observe({{1, "vda", 150, 100}}, 1.0).at(0).readBytesPerSecond, 50.0);
}

// The tracker's rates by pid, the form these cases state them in.
ProcessRates observe(ProcessDiskIOTracker& tracker, const std::vector<ProcessDiskIOCounter>& counters,
                     std::optional<double> elapsed) {
    const auto rates = tracker.observe(counters, elapsed);
    ProcessRates byPid;
    // Rates are parallel to the counters, so the index is the only link back to a pid. Absent
    // rates are left out of the map, and try_emplace keeps the first rate found for a repeated
    // pid.
    for (std::size_t index = 0; index < rates.size(); ++index)
        if (rates[index]) byPid.try_emplace(counters[index].pid, *rates[index]);
    return byPid;
}

// Process 11 did no I/O but was comparable, so it gets an entry with zeros and is not left out.
TEST(ProcessDiskIOTracker, FirstCallIsEmptyAndTheSecondHasRates) {
    ProcessDiskIOTracker tracker;
    EXPECT_TRUE(observe(tracker, {{10, 77, 1000, 0}, {11, 5, 0, 0}}, 2.0).empty());
    const ProcessRates expected{{10, {500, 0}}, {11, {0, 0}}};
    EXPECT_EQ(observe(tracker, {{10, 77, 2000, 0}, {11, 5, 0, 0}}, 2.0), expected);
}

// An unusable interval empties the result but still moves the baseline to 300 and 500, so the call
// after it yields 100 and 0. The missing interval is repeated below the loop with the same
// numbers.
TEST(ProcessDiskIOTracker, IntervalsAndTheBaselineOfEveryCall) {
    for (const auto& c : intervalCases()) {
        ProcessDiskIOTracker tracker;
        observe(tracker, {{10, 1, 100, 100}}, 2.0);
        EXPECT_EQ(observe(tracker, {{10, 1, 300, 500}}, c.elapsed).size(), c.valid ? 1u : 0u) << describe(c.elapsed);
        const ProcessRates expected{{10, {100, 0}}};
        EXPECT_EQ(observe(tracker, {{10, 1, 400, 500}}, 1.0), expected) << describe(c.elapsed);
    }
    ProcessDiskIOTracker tracker;
    observe(tracker, {{10, 1, 100, 100}}, 2.0);
    EXPECT_TRUE(observe(tracker, {{10, 1, 300, 500}}, std::nullopt).empty());
    EXPECT_EQ(observe(tracker, {{10, 1, 400, 500}}, 1.0), (ProcessRates{{10, {100, 0}}}));
}

// Process 11 is the control: it rises by 10 in both counters, so its entry shows that one
// incomparable process does not void the others. In the first case both counters rise and only the
// second number, 77 against 78, rules out a comparison.
TEST(ProcessDiskIOTracker, NoEntryWithoutAComparableEarlierReading) {
    struct Case {
        const char* what;
        ProcessDiskIOCounter current;
    };
    const Case cases[] = {
        {"pid reused by a new process", {10, 78, 2000, 2000}},
        {"read went down", {10, 77, 999, 2000}},
        {"written went down", {10, 77, 2000, 999}},
        {"pid not seen before", {12, 77, 2000, 2000}},
    };
    for (const auto& c : cases) {
        ProcessDiskIOTracker tracker;
        observe(tracker, {{10, 77, 1000, 1000}, {11, 3, 0, 0}}, 1.0);
        const auto rates = observe(tracker, {c.current, {11, 3, 10, 10}}, 1.0);
        EXPECT_EQ(rates, (ProcessRates{{11, {10, 10}}})) << c.what;
    }
}

// The tracker is called directly because the map made by the helper would lose the order. Each
// counter rises by a different amount, 2 and 3, so swapped results would show up.
TEST(ProcessDiskIOTracker, RatesComeInTheOrderOfAnUnsortedListing) {
    ProcessDiskIOTracker tracker;
    tracker.observe({{30, 1, 0, 0}, {10, 1, 0, 0}, {20, 1, 0, 0}}, 1.0);
    const auto rates = tracker.observe({{20, 1, 2, 0}, {30, 1, 3, 0}, {10, 2, 1, 0}}, 1.0);
    ASSERT_EQ(rates.size(), 3u);
    EXPECT_EQ(rates[0], (ProcessDiskIOTracker::Rates{2, 0}));
    EXPECT_EQ(rates[1], (ProcessDiskIOTracker::Rates{3, 0}));
    EXPECT_FALSE(rates[2]) << "pid 10 is another process now";
}

// Had the later copy become the baseline, 200 would be lower than 5000 and give no rate. The
// helper keeps one rate for each pid, so the result for the second copy is not examined.
TEST(ProcessDiskIOTracker, FirstOfARepeatedPidCounts) {
    ProcessDiskIOTracker tracker;
    observe(tracker, {{10, 1, 100, 100}, {10, 1, 5000, 5000}}, 1.0);
    const ProcessRates expected{{10, {100, 100}}};
    EXPECT_EQ(observe(tracker, {{10, 1, 200, 200}, {10, 1, 9000, 9000}}, 1.0), expected);
}

} // namespace
} // namespace quarno
