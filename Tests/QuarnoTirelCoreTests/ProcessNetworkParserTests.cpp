/*
 * Checks the two steps from network counter text to rates. The parser turns a whole output into
 * rows or, if anything in it is malformed, into nothing. The tracker compares each set of rows
 * with the previous one and divides the growth by the time between them. Times and process starts
 * are passed in by hand, so no clock is involved, and each observation depends on those before it.
 */
#include "QuarnoTirelCore/ProcessNetworkParser.h"
#include "QuarnoTirelCore/ProcessNetworkTracker.h"

#include <gtest/gtest.h>

using namespace quarno;
using Rows = std::vector<ProcessNetworkCounter>;

namespace {
const std::string header = ",bytes_in,bytes_out,\n";
} // namespace

// A name may itself contain commas and dots, as in "Acme, Inc. Helper.77", so the pid is what
// follows the last dot before the counters. Rows may also end in CR LF, U+2028, U+0085 or a
// vertical tab, and blank ones are passed over.
TEST(ProcessNetworkParser, ReadsRows) {
    struct Case {
        std::string output;
        Rows expected;
    } cases[] = {
        {header + "Safari.512,100,200,\n", {{512, "Safari", {100, 200}}}},
        {header + "Acme, Inc. Helper.77,0,18446744073709551615,\n",
         {{77, "Acme, Inc. Helper", {0, 18446744073709551615ULL}}}},
        {header + "kernel_task.0,5,5,\nmDNS.9,1,2,\n", {{9, "mDNS", {1, 2}}}}, // pid 0 skipped
        {header, {}},
        {",bytes_in,bytes_out,\r\n\r\na.1,1,1,\r\n", {{1, "a", {1, 1}}}},
        {",bytes_in,bytes_out,\xE2\x80\xA8"
         "a.1,1,1,\xC2\x85"
         "b.2,2,2,\x0B",
         {{1, "a", {1, 1}}, {2, "b", {2, 2}}}},
        {header + "caf\xC3\xA9.3,1,1,\n", {{3, "caf\xC3\xA9", {1, 1}}}},
    };
    for (const auto& c : cases) {
        const auto rows = ProcessNetworkParser::parse(c.output);
        ASSERT_TRUE(rows) << c.output;
        EXPECT_EQ(*rows, c.expected) << c.output;
    }
}

TEST(ProcessNetworkParser, OneBadRowDiscardsTheReading) {
    // Two entries sit one above a limit: 18446744073709551616 is 2^64, too large for a counter,
    // and 2147483648 is too large for a signed 32-bit pid.
    const char* rows[] = {
        "a.1,1,1", // no final comma
        "a.1,,1,", // empty counter
        "a.1,1,,",
        "a.1,1x,1,",
        "a.1,+1,1,",
        "a.1,-1,1,",
        "a.1,18446744073709551616,1,",
        "a1,1,1,", // no dot before the pid
        ".1,1,1,", // no name
        "a.,1,1,",
        "a.-5,1,1,",
        "a.2147483648,1,1,",
        "a. 1,1,1,",
        "1,1,",
        "kernel_task.0,x,5,", // a zero pid does not excuse a bad counter
        ",1,",
        "b.2,3,4,\nc.2,5,6,", // repeated pid
    };
    // The valid row placed first shows that good rows are given up together with the bad one.
    for (const char* row : rows) EXPECT_FALSE(ProcessNetworkParser::parse(header + "ok.9,1,1,\n" + row + "\n")) << row;
    // Here the header is missing or not exact, down to a leading space or a lacking final comma;
    // the last output has a byte that is not valid UTF-8 after a good row.
    for (const char* output : {"", "\n\n", "bytes_in,bytes_out,\n", ",bytes_in,bytes_out\n", " ,bytes_in,bytes_out,\n",
                               ",bytes_in,bytes_out,\na.1,1,1,\n\xFF"})
        EXPECT_FALSE(ProcessNetworkParser::parse(output)) << output;
}

TEST(ProcessNetworkTracker, RatesNeedTheSameStartAValidIntervalAndGrowingCounters) {
    ProcessNetworkTracker tracker;
    const std::map<std::int32_t, std::uint64_t> starts = {{1, 100}, {2, 200}, {3, 300}, {4, 400}};
    EXPECT_FALSE(tracker.observe({{1, "a", {1000, 0}}, {2, "b", {0, 0}}, {3, "c", {50, 50}}}, starts, 10));

    auto rates = tracker.observe({{1, "a", {2000, 500}}, // +1000 in 5 s
                                  {2, "b", {100, 0}},
                                  {3, "c", {49, 60}}, // went down: no sample, new baseline
                                  {4, "d", {7, 7}},   // first seen
                                  {5, "e", {9, 9}}},  // start not confirmed
                                 starts, 15);
    ASSERT_TRUE(rates);
    ASSERT_EQ(rates->size(), 2U);
    EXPECT_EQ((*rates)[0], (ProcessNetworkSample{1, "a", 200, 100}));
    EXPECT_EQ((*rates)[1], (ProcessNetworkSample{2, "b", 20, 0}));
    // Pid 5 is not kept because no start is known for it; pids 3 and 4 are kept although they gave
    // no sample.
    EXPECT_EQ(tracker.previous().size(), 4U);

    // A changed start (pid reused) gives no sample; the others go on.
    auto restarted = starts;
    restarted[4] = 401;
    rates = tracker.observe({{3, "c", {59, 70}}, {4, "d", {8, 8}}}, restarted, 20);
    ASSERT_TRUE(rates);
    // Measured from the lowered baseline of 49 and 60: (59 - 49) / 5 = 2 and (70 - 60) / 5 = 2.
    EXPECT_EQ(*rates, (std::vector<ProcessNetworkSample>{{3, "c", 2, 2}}));

    // 61 s later: absent, but the baseline moves on.
    EXPECT_FALSE(tracker.observe({{3, "c", {60, 70}}}, restarted, 81));
    EXPECT_EQ(tracker.time(), 81);
    EXPECT_FALSE(tracker.observe({{3, "c", {60, 70}}}, restarted, 81)); // zero interval
    rates = tracker.observe({{3, "c", {160, 70}}}, restarted, 91);
    ASSERT_TRUE(rates);
    // The baseline is the reading at 81, so (160 - 60) / 10 = 10.
    EXPECT_EQ(*rates, (std::vector<ProcessNetworkSample>{{3, "c", 10, 0}}));
}

TEST(ProcessNetworkTracker, SortsByTotalKeepingRowOrderForTiesAndALaterRowOfAPidReplacesTheEarlier) {
    ProcessNetworkTracker tracker;
    const std::map<std::int32_t, std::uint64_t> starts = {{1, 1}, {2, 2}, {3, 3}};
    tracker.observe({{1, "a", {0, 0}}, {2, "b", {0, 0}}, {3, "c", {0, 0}}}, starts, 0);
    const auto rates =
        tracker.observe({{1, "a", {10, 0}}, {3, "c", {30, 0}}, {2, "b", {0, 10}}, {3, "c", {90, 0}}}, starts, 1);
    ASSERT_TRUE(rates);
    // Pid 3 counts with its later row, 90 and not 30. Pids 1 and 2 both total 10 and stay in row
    // order.
    EXPECT_EQ(*rates, (std::vector<ProcessNetworkSample>{{3, "c", 90, 0}, {1, "a", 10, 0}, {2, "b", 0, 10}}));
    EXPECT_EQ(tracker.previous().at(3).counters.received, 90U);

    // A header-only reading records an empty baseline.
    ProcessNetworkTracker empty;
    EXPECT_FALSE(empty.observe({}, {}, 0));
    // With a baseline, even an empty one, the result is an empty list; without one it is absent.
    EXPECT_EQ(empty.observe({}, {}, 5), std::vector<ProcessNetworkSample>{});
}
