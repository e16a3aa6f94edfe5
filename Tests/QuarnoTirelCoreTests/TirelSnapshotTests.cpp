/*
 * Checks the state of a fresh snapshot, the conversion of its byte counts into chart values, and
 * the identifier of a network address. A value that was not measured stays absent all the way to
 * the chart instead of turning into zero.
 */
#include "QuarnoTirelCore/TirelSnapshot.h"

#include <gtest/gtest.h>

#include <limits>

namespace quarno {
namespace {

TEST(TirelSnapshot, NewRecordHoldsTheDefaults) {
    TirelSnapshot first;
    TirelSnapshot second;
    EXPECT_FALSE(first.id.isNil());
    EXPECT_NE(first.id, second.id);
    EXPECT_EQ(first.powerSource, "Unavailable");
    EXPECT_EQ(first.thermalState, "Unavailable");
    EXPECT_EQ(first.pressure, "Unavailable");
    EXPECT_FALSE(first.cpu);
    // The field is an optional, so this asks whether a value is present; a stored zero would fail
    // here.
    EXPECT_FALSE(first.memoryUsed);
    EXPECT_FALSE(first.loadAverages);
    EXPECT_FALSE(first.processNetwork);
    EXPECT_FALSE(first.lowPowerMode);
    EXPECT_FALSE(first.receivedSinceLaunch);
    EXPECT_TRUE(first.processes.empty());
    EXPECT_TRUE(first.cpuPerCore.empty());
    EXPECT_TRUE(first.gpuUtilizations.empty());
}

TEST(TirelSnapshot, ChartValuesFollowTheirByteCounts) {
    const std::uint64_t largest = std::numeric_limits<std::uint64_t>::max();
    struct Case {
        std::optional<std::uint64_t> bytes;
        std::optional<double> expected;
    };
    // Absent and zero must stay apart. The largest count, 2^64 - 1, has no exact double and rounds
    // up to 2^64.
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {0, 0.0},
        {8'589'934'592, 8'589'934'592.0},
        {largest, 18446744073709551616.0},
    };
    for (const auto& c : cases) {
        TirelSnapshot snapshot;
        snapshot.memoryUsed = c.bytes;
        snapshot.swapUsed = c.bytes;
        EXPECT_EQ(snapshot.memoryUsedChartValue(), c.expected);
        EXPECT_EQ(snapshot.swapUsedChartValue(), c.expected);
    }
    // Each chart value reads its own count, so memory alone must not fill in swap.
    TirelSnapshot onlyMemory;
    onlyMemory.memoryUsed = 5;
    EXPECT_EQ(onlyMemory.memoryUsedChartValue(), 5.0);
    EXPECT_FALSE(onlyMemory.swapUsedChartValue());
}

TEST(NetworkAddress, IdJoinsInterfaceFamilyAndAddress) {
    // The outer parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((NetworkAddress{"eth0", "IPv6", "fe80::1%eth0"}.id()), "eth0/IPv6/fe80::1%eth0");
    // The interface is part of the id, so one address on two interfaces gives two entries.
    EXPECT_NE((NetworkAddress{"eth0", "IPv4", "10.0.0.1"}.id()), (NetworkAddress{"eth1", "IPv4", "10.0.0.1"}.id()));
}

} // namespace
} // namespace quarno
