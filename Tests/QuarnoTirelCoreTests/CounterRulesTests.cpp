/*
 * Feeds pairs of counter readings to the delta, tick and total types and checks the rates, shares
 * or sums that come back. An absent result and a zero are kept apart throughout: zero means that a
 * comparison was possible and nothing changed, absent means that the readings could not be
 * compared. Most tests walk a table of cases. NetworkTransferTotals alone carries state between
 * calls, so its steps depend on their order. The RegistryMetric tests at the end need no earlier
 * reading and check only range and wholeness.
 */
#include "IntervalCases.h"

#include "QuarnoTirelCore/CPUCategoryTicks.h"
#include "QuarnoTirelCore/CPUTicks.h"
#include "QuarnoTirelCore/CounterDelta.h"
#include "QuarnoTirelCore/NetworkDelta.h"
#include "QuarnoTirelCore/NetworkTransferTotals.h"
#include "QuarnoTirelCore/RegistryMetric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quarno {
namespace {

using testing::describe;
using testing::intervalCases;
using Counters = std::map<std::string, NetworkCounters>;
constexpr std::uint64_t largest = std::numeric_limits<std::uint64_t>::max();
constexpr double inf = std::numeric_limits<double>::infinity();

// The quotient is compared exactly, so the expected value repeats the same division, 130 - 10 =
// 120 over the interval. The interval is dereferenced here, so each shared case has to hold a
// value; a missing interval is tested separately where the callee accepts an optional.
TEST(CounterDelta, RateNeedsAValidInterval) {
    for (const auto& c : intervalCases()) {
        auto rate = CounterDelta::rate(130, 10, *c.elapsed);
        if (c.valid) EXPECT_EQ(rate, 120.0 / *c.elapsed) << describe(c.elapsed);
        else EXPECT_FALSE(rate) << describe(c.elapsed);
    }
}

// An unchanged counter is a valid rate of 0, while a fall of even 1 gives no rate. The fall from
// the largest value to 0 is not treated as a wrap-around.
TEST(CounterDelta, CountersThatDidNotRise) {
    EXPECT_EQ(CounterDelta::rate(10, 10, 2), 0.0);
    EXPECT_FALSE(CounterDelta::rate(9, 10, 2));
    EXPECT_FALSE(CounterDelta::rate(0, largest, 2));
    // A double cannot hold 2^64 - 1, so the difference rounds up to 2^64, the literal expected
    // here.
    EXPECT_EQ(CounterDelta::rate(largest, 0, 1), 18446744073709551616.0);
}

TEST(NetworkDelta, SumsEveryInterface) {
    const Counters before{{"eth0", {1000, 100}}, {"wlan0", {50, 0}}};
    const Counters after{{"eth0", {3000, 500}}, {"wlan0", {250, 40}}};
    // Received is (2000 + 200) / 2 = 1100 and sent is (400 + 40) / 2 = 220.
    EXPECT_EQ(NetworkDelta::rates(after, before, 2.0), (NetworkDelta::Rates{1100, 220}));
    EXPECT_EQ(NetworkDelta::rates(before, before, 5.0), (NetworkDelta::Rates{0, 0}));
}

TEST(NetworkDelta, RatesNeedAValidInterval) {
    const Counters before{{"eth0", {1000, 100}}};
    const Counters after{{"eth0", {1600, 400}}};
    for (const auto& c : intervalCases()) {
        auto rates = NetworkDelta::rates(after, before, c.elapsed);
        EXPECT_EQ(rates.has_value(), c.valid) << describe(c.elapsed);
    }
    EXPECT_FALSE(NetworkDelta::rates(after, before, std::nullopt));
}

// Rates are given for all interfaces together or not at all. The set of names must match on both
// sides and be non-empty, and neither counter of an interface may fall. In the last case the
// received sum still rises by 999, so only a check of each interface notices that eth1 fell from 1
// to 0.
TEST(NetworkDelta, AbsentCases) {
    const Counters one{{"eth0", {1000, 100}}};
    struct Case {
        const char* what;
        Counters current, previous;
    };
    const Case cases[] = {
        {"nothing read", {}, {}},
        {"nothing read now", {}, one},
        {"no baseline", one, {}},
        {"interface vanished", one, {{"eth0", {0, 0}}, {"eth1", {0, 0}}}},
        {"interface appeared", {{"eth0", {2000, 200}}, {"eth1", {5, 5}}}, one},
        {"interface renamed", {{"eth1", {2000, 200}}}, one},
        {"received went down", {{"eth0", {999, 200}}}, one},
        {"sent went down", {{"eth0", {2000, 99}}}, one},
        {"one of two went down", {{"eth0", {2000, 200}}, {"eth1", {0, 10}}}, {{"eth0", {1000, 100}}, {"eth1", {1, 0}}}},
    };
    for (const auto& c : cases) EXPECT_FALSE(NetworkDelta::rates(c.current, c.previous, 2.0)) << c.what;
}

// The second number is the part that was not busy, not the total: 50 busy and 150 other ticks make
// 50 / 200 = 25%. In the last two rows the sum of the ticks still grows, so each number has to be
// checked for a fall by itself.
TEST(CPUTicks, Utilization) {
    struct Case {
        CPUTicks previous, current;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {{100, 300}, {150, 450}, 25.0},
        {{0, 0}, {10, 0}, 100.0},
        {{0, 0}, {0, 10}, 0.0},
        {{100, 300}, {100, 300}, std::nullopt}, // no ticks passed
        {{100, 300}, {99, 400}, std::nullopt},
        {{100, 300}, {200, 299}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(c.current.utilization(c.previous), c.expected);
}

// Each share is taken of the sum of all three differences: 30, 10 and 60 add up to 100, giving 30
// and 10. The row with the largest value needs the subtraction to come before the sum, since
// adding the raw ticks would overflow; its differences of 1, 0 and 1 give 50 and 0.
TEST(CPUCategoryTicks, Percentages) {
    using P = CPUCategoryTicks::Percentages;
    struct Case {
        CPUCategoryTicks previous, current;
        std::optional<P> expected;
    };
    const Case cases[] = {
        {{100, 50, 1000}, {130, 60, 1060}, P{30, 10}}, {{0, 0, 0}, {0, 0, 7}, P{0, 0}},
        {{5, 5, 5}, {5, 5, 5}, std::nullopt}, // equal readings: no ticks, not zero
        {{5, 5, 5}, {4, 6, 6}, std::nullopt},          {{5, 5, 5}, {6, 4, 6}, std::nullopt},
        {{5, 5, 5}, {6, 6, 4}, std::nullopt},          {{largest - 1, 0, 0}, {largest, 0, 1}, P{50, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.current.percentages(c.previous), c.expected);
}

// Processors are matched by position, and a bad one leaves an absent entry in its place so that
// the others keep their index. The first has differences of 20, 10 and 70, so its busy share is
// 30.
TEST(CPUCategoryTicks, PerProcessorRule) {
    const std::vector<CPUCategoryTicks> before{{10, 10, 80}, {0, 0, 0}, {10, 10, 10}, {5, 5, 5}};
    const std::vector<CPUCategoryTicks> after{{30, 20, 150}, {1, 2, 0}, {10, 10, 10}, {4, 9, 9}};
    const std::vector<std::optional<double>> expected{
        30.0,
        1.0 * 100 / 3 + 2.0 * 100 / 3, // each term divided separately, then added
        std::nullopt,                  // no ticks passed
        std::nullopt,                  // user went down
    };
    EXPECT_EQ(CPUCategoryTicks::perProcessor(after, before), expected);

    struct CountCase {
        const char* what;
        std::size_t current, previous, entries;
    };
    const CountCase counts[] = {
        {"first sample", 4, 0, 4},
        {"a processor went offline", 3, 4, 3},
        {"a processor came online", 5, 4, 5},
        {"per-processor ticks unreadable", 0, 4, 0},
    };
    // Every tick rises from 1 to 9, so equal counts would give shares. The absent entries
    // therefore come from the differing counts alone, and the result is as long as the current
    // list.
    for (const auto& c : counts) {
        auto shares = CPUCategoryTicks::perProcessor(std::vector<CPUCategoryTicks>(c.current, {9, 9, 9}),
                                                     std::vector<CPUCategoryTicks>(c.previous, {1, 1, 1}));
        EXPECT_EQ(shares.size(), c.entries) << c.what;
        for (const auto& share : shares) EXPECT_FALSE(share) << c.what;
    }
}

// Received and sent are judged separately: in the second step received falls and adds nothing,
// while sent still adds 500. An interface missing from one reading loses its baseline, so the
// return of eth0 in the last step adds nothing and only wlan0 counts, with 100 and 50.
TEST(NetworkTransferTotals, CountsOnlyBetweenSuccessiveReadings) {
    NetworkTransferTotals totals;
    EXPECT_EQ(totals.received, 0u);
    EXPECT_EQ(totals.sent, 0u);
    struct Step {
        Counters counters;
        std::uint64_t received, sent;
    };
    const Step steps[] = {
        {{{"eth0", {100, 1000}}}, 0, 0},                             // first sight adds nothing
        {{{"eth0", {40, 1500}}}, 0, 500},                            // received went down: new baseline 40
        {{{"eth0", {50, 1600}}, {"wlan0", {7000, 7000}}}, 10, 600},  // wlan0 first seen
        {{{"wlan0", {7100, 7000}}}, 110, 600},                       // eth0 forgotten
        {{{"eth0", {90, 1700}}, {"wlan0", {7200, 7050}}}, 210, 650}, // eth0 starts again
    };
    for (const auto& step : steps) {
        totals.observe(step.counters);
        EXPECT_EQ(totals.received, step.received);
        EXPECT_EQ(totals.sent, step.sent);
    }
}

// Received first reaches (largest - 5) + 3 = largest - 2, just short of the limit. The next
// reading adds 5 and largest - 3, which must stop at the limit.
TEST(NetworkTransferTotals, SaturatesNearTheLargestValue) {
    NetworkTransferTotals totals;
    totals.observe({{"eth0", {0, 0}}, {"eth1", {0, 0}}});
    totals.observe({{"eth0", {largest - 5, largest}}, {"eth1", {3, 0}}});
    EXPECT_EQ(totals.received, largest - 2);
    EXPECT_EQ(totals.sent, largest);
    totals.observe({{"eth0", {largest, largest}}, {"eth1", {largest, 1}}});
    EXPECT_EQ(totals.received, largest);
    EXPECT_EQ(totals.sent, largest);
    totals.observe({{"eth0", {largest, largest}}, {"eth1", {largest, 2}}});
    EXPECT_EQ(totals.sent, largest); // stays, never wraps to a small number
}

// Both ends of 0 to 100 are accepted. Values outside are dropped, not clamped, and NaN is dropped
// too.
TEST(RegistryMetric, Percentage) {
    struct Case {
        std::optional<double> value, expected;
    };
    const Case cases[] = {
        {0.0, 0.0}, {100.0, 100.0}, {35.5, 35.5}, {-0.001, {}}, {100.001, {}}, {inf, {}}, {std::nan(""), {}}, {{}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(RegistryMetric::percentage(c.value), c.expected);
}

// Only whole, non-negative values that fit a signed 64-bit integer pass. Doubles just below 2^63
// are 1024 apart, so the largest accepted one is 2^63 - 1024; converting 2^63 itself would be
// undefined behaviour.
TEST(RegistryMetric, CycleCount) {
    struct Case {
        std::optional<double> value;
        std::optional<std::int64_t> expected;
    };
    const Case cases[] = {
        {0.0, 0},
        {412.0, 412},
        {9223372036854774784.0, 9223372036854774784}, // largest double below 2^63
        {9223372036854775808.0, {}},                  // 2^63
        {1e300, {}},
        {3.5, {}},
        {-1.0, {}},
        {inf, {}},
        {-inf, {}},
        {std::nan(""), {}},
        {{}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(RegistryMetric::cycleCount(c.value), c.expected);
}

} // namespace
} // namespace quarno
