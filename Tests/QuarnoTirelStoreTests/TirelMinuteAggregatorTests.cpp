/*
 * Feeds the minute aggregator hand-made snapshots and checks the rows it closes. A row comes out
 * either when a sample from another minute arrives or when `finish` is called; until then `add`
 * returns nothing. The second argument of `add` is the boot clock in seconds, which gives the time
 * between samples and so turns rates into amounts.
 */
#include "QuarnoTirelStore/TirelMinuteAggregator.h"

#include "QuarnoTirelTestSupport/AlertSnapshots.h"

#include <gtest/gtest.h>

namespace quarno {
namespace {

using std::chrono::seconds;
using test::process;
// Lies exactly on a minute boundary, so offsets 0 to 59 belong to one row.
const auto minuteZero = std::chrono::system_clock::time_point(seconds(1'798'675'200));

TirelSnapshot at(int second) {
    TirelSnapshot snapshot;
    snapshot.date = minuteZero + seconds(second);
    return snapshot;
}

TEST(TirelMinuteAggregator, AveragesAndMaximaOverTheMinuteSkippingAbsentAndInvalidReadings) {
    TirelMinuteAggregator aggregator(7);
    // The absent reading and the negative one are left out of both sum and count: (10 + 30 + 20) /
    // 3 = 20.
    const std::optional<double> cpu[] = {std::nullopt, 10, 30, -1, 20};
    for (int index = 0; index < 5; ++index) {
        auto snapshot = at(index * 10);
        snapshot.cpu = cpu[index];
        snapshot.pressure = index == 3 ? "Warning" : "Normal";
        snapshot.diskIO = {{1, "sda", 100.0, std::nullopt}, {2, "sdb", 50.0, 5.0}};
        snapshot.gpus = {{4, "card", index == 2 ? std::optional<double>(80) : std::nullopt}};
        EXPECT_FALSE(aggregator.add(snapshot, 100 + index * 10));
    }
    // The closing sample belongs to the next row, so this one keeps 5 samples and a last boot time
    // of 140.
    const auto row = aggregator.add(at(60), 160); // the next minute closes this one
    ASSERT_TRUE(row);
    EXPECT_EQ(row->start, 1'798'675'200);
    EXPECT_EQ(row->samples, 5);
    EXPECT_EQ(row->session, 7);
    EXPECT_EQ(row->bootFirst, 100);
    EXPECT_EQ(row->bootLast, 140);
    EXPECT_EQ((*row)[TirelMetric::cpu], (TirelReading{20.0, 30.0}));
    // The one "Warning" among "Normal" samples counts as 1.
    EXPECT_EQ((*row)[TirelMetric::memoryPressure].maximum, 1);
    // Disks are added together per sample: 100 + 50 = 150 read. For writes only the second disk
    // has a value, so the total is 5.
    EXPECT_EQ((*row)[TirelMetric::diskRead], (TirelReading{150.0, 150.0}));
    EXPECT_EQ((*row)[TirelMetric::diskWrite], (TirelReading{5.0, 5.0}));
    // A disk that never reported writes keeps an empty reading and not a zero.
    EXPECT_EQ(row->disks.at(1).write, TirelReading{});
    // Averaged over the one sample that had a value, not over all five.
    EXPECT_EQ(row->gpus.at(4), (TirelReading{80.0, 80.0}));
    EXPECT_FALSE((*row)[TirelMetric::batteryCharge].average);
}

TEST(TirelMinuteAggregator, RanksTheTopProcessesOfEachKindAndKeepsAReusedPidApart) {
    TirelMinuteAggregator aggregator(1);
    for (int index = 0; index < 3; ++index) {
        auto snapshot = at(index * 10);
        // pid 5 ends after the first sample and its pid comes back as another process.
        snapshot.processes = {process(5, index == 0 ? 100 : 900, index == 0 ? "old" : "new", 50, 1000),
                              process(6, 200, "big", 10, 5000)};
        // Six more processes make eight with measured CPU time, more than the list of five can
        // hold.
        for (int pid = 10; pid < 16; ++pid) snapshot.processes.push_back(process(pid, 1, "small", 1, 10));
        snapshot.processes[1].diskReadBytesPerSecond = 1000;
        // pid 99 has by far the most traffic but is missing from the process list, so it must not
        // be ranked.
        snapshot.processNetwork = std::vector<ProcessNetworkSample>{{6, "big", 300, 100}, {99, "unlisted", 1e9, 0}};
        aggregator.add(snapshot, 10.0 + index * 10);
    }
    const auto row = aggregator.finish();
    ASSERT_TRUE(row);
    const auto& cpu = row->topOf(TirelTopKind::cpu);
    ASSERT_EQ(cpu.size(), 5u);
    // 50 % of a core for 10 s twice (the first sample stands for no time).
    EXPECT_EQ(cpu[0], (TirelTopProcess{5, 900, "new", 10.0}));
    EXPECT_EQ(cpu[1].name, "big");
    // Memory is a peak and is not multiplied by time, unlike the other three kinds.
    EXPECT_EQ(row->topOf(TirelTopKind::memory).front(), (TirelTopProcess{6, 200, "big", 5000}));
    // 1000 bytes per second over the two 10-second steps.
    EXPECT_EQ(row->topOf(TirelTopKind::disk), (std::vector<TirelTopProcess>{{6, 200, "big", 20'000}}));
    // Both directions count: (300 + 100) × 20 = 8000.
    EXPECT_EQ(row->topOf(TirelTopKind::traffic), (std::vector<TirelTopProcess>{{6, 200, "big", 8000}}));
    // The first call handed over the gathered minute, so there is nothing left to return.
    EXPECT_FALSE(aggregator.finish());
}

TEST(TirelMinuteAggregator, AClockSetBackClosesTheMinuteAndAPauseCountsNoTime) {
    TirelMinuteAggregator aggregator(1);
    auto first = at(30);
    first.processes = {process(1, 1, "a", 100, 1)};
    aggregator.add(first, 10);
    auto earlier = at(-120);
    earlier.processes = first.processes;
    // A minute closes when the sample's minute differs, in either direction, so going back two
    // minutes ends the current row too.
    const auto closed = aggregator.add(earlier, 300); // 290 s later on the boot clock: a sleep
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->start, 1'798'675'200);
    const auto next = aggregator.finish();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->start, 1'798'675'200 - 120);
    // Counting the pause would have credited the process with 290 seconds of a full core.
    EXPECT_TRUE(next->topOf(TirelTopKind::cpu).empty());
}

} // namespace
} // namespace quarno
