/*
 * Checks what a BatterySample keeps of the raw readings given to its constructor: a charge in
 * percent where one can be worked out, and at most one of the two remaining times.
 */
#include "QuarnoTirelCore/BatterySample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quarno {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
const double nan = std::nan("");

TEST(BatterySample, ChargeNeedsCurrentWithinAPositiveMaximum) {
    struct Case {
        std::optional<double> current, maximum;
        std::optional<double> charge;
    };
    // The charge is the current value as a share of the maximum: 3000 of 4000 gives 75. A current
    // above the maximum, as in 50 of 40, is dropped and not capped at 100, and so are negative,
    // infinite, NaN and missing values.
    const Case cases[] = {
        {50, 100, 50.0}, {0, 100, 0.0},  {40, 40, 100.0}, {3000, 4000, 75.0},      {50, 40, {}},
        {-1, 100, {}},   {50, 0, {}},    {0, 0, {}},      {50, -100, {}},          {inf, 100, {}},
        {50, inf, {}},   {nan, 100, {}}, {50, nan, {}},   {std::nullopt, 100, {}}, {50, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        BatterySample sample(c.current, c.maximum, false, false, true, std::nullopt, std::nullopt);
        EXPECT_EQ(sample.charge, c.charge)
            << (c.current ? *c.current : -999) << " / " << (c.maximum ? *c.maximum : -999);
    }
}

TEST(BatterySample, KeepsOnlyTheTimeThatApplies) {
    struct Case {
        std::optional<bool> charging;
        bool onBattery;
        std::optional<int> toEmpty, toFull;
        std::optional<int> keptEmpty, keptFull;
    };
    // The time to empty needs battery power and a charging state known to be false. The time to
    // full needs only charging to be true, even on battery. Negative times are dropped, while 0 is
    // a real value and stays.
    const Case cases[] = {
        {false, true, 120, 30, 120, {}}, // discharging
        {false, true, -1, {}, {}, {}},   // still calculating
        {false, true, 0, {}, 0, {}},
        {std::nullopt, true, 120, 30, {}, {}}, // on battery, charging unknown
        {true, false, 120, 45, {}, 45},        // charging
        {true, false, 120, -1, {}, {}},
        {true, true, 120, 45, {}, 45},
        {false, false, 120, 45, {}, {}}, // plugged in, not charging
        {std::nullopt, false, 120, 45, {}, {}},
    };
    for (const auto& c : cases) {
        BatterySample sample(80, 100, c.charging, false, c.onBattery, c.toEmpty, c.toFull);
        EXPECT_EQ(sample.minutesToEmpty, c.keptEmpty);
        EXPECT_EQ(sample.minutesToFull, c.keptFull);
        EXPECT_EQ(sample.charging, c.charging);
        // The two times exclude each other, whichever were passed in.
        EXPECT_FALSE(sample.minutesToEmpty && sample.minutesToFull);
    }
}

TEST(BatterySample, PassesChargedThrough) {
    // An unknown charged state stays unknown and does not turn into false.
    EXPECT_EQ(BatterySample(100, 100, false, true, false, std::nullopt, std::nullopt).charged, true);
    EXPECT_EQ(BatterySample(100, 100, false, std::nullopt, false, std::nullopt, std::nullopt).charged, std::nullopt);
}

} // namespace
} // namespace quarno
