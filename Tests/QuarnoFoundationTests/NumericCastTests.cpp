/*
 * Checks that conversions from double drop the fraction and give no value outside the target's
 * range, and that addition stops at the maximum instead of wrapping.
 */
#include "QuarnoFoundation/NumericCast.h"

#include <gtest/gtest.h>

using namespace quarno;

TEST(NumericCast, OutOfRangeAndNonFiniteValuesAreAbsent) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(checkedUInt64(0.0), 0u);
    EXPECT_EQ(checkedUInt64(41.9), 41u);
    EXPECT_EQ(checkedUInt64(18446744073709549568.0), 18446744073709549568ull); // largest double below 2^64
    // The largest 64-bit number has no exact double and rounds up to 2^64, so a check for "greater
    // than the maximum" would wrongly let 2^64 through.
    for (double bad : {-1.0, -0.5 - 1.0, 18446744073709551616.0, 1e30, inf, -inf, nan})
        EXPECT_FALSE(checkedUInt64(bad).has_value()) << bad;

    EXPECT_EQ(checkedInt64(-9223372036854775808.0), std::numeric_limits<std::int64_t>::min());
    for (double bad : {9223372036854775808.0, -9223372036854777856.0, inf, nan})
        EXPECT_FALSE(checkedInt64(bad).has_value()) << bad;

    // The range applies after the fraction is dropped: -2147483648.5 becomes -2147483648, which
    // still fits.
    EXPECT_EQ(checkedInt(-2147483648.5), std::numeric_limits<int>::min());
    EXPECT_FALSE(checkedInt(2147483648.0).has_value());
}

TEST(NumericCast, SaturatingAddStopsAtTheLargestValue) {
    const auto max = std::numeric_limits<std::uint64_t>::max();
    EXPECT_EQ(saturatingAdd(1, 2), 3u);
    EXPECT_EQ(saturatingAdd(max - 1, 1), max);
    // Plain unsigned addition would wrap to 0 here, and to max - 1 in the next line.
    EXPECT_EQ(saturatingAdd(max - 1, 2), max);
    EXPECT_EQ(saturatingAdd(max, max), max);
}
