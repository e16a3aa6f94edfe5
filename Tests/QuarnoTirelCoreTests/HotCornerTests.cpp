/*
 * Checks the rules that decide whether a screen corner may be used and when it fires. Corner,
 * modifier, pointer position, desktop settings and time are plain arguments, so the tests need
 * neither a screen nor a clock. The geometry, mask and conflict checks are answered from their
 * arguments alone, while HotCornerDwell keeps state between calls, so the order of its updates is
 * part of each test.
 */
#include "QuarnoTirelCore/HotCornerDwell.h"
#include "QuarnoTirelCore/HotCornerPolicy.h"
#include "QuarnoTirelCore/TirelCorner.h"
#include "QuarnoTirelCore/TirelCornerModifier.h"

#include <gtest/gtest.h>

using namespace quarno;

TEST(TirelCorner, RawValuesRoundTripAndAreCaseSensitive) {
    for (TirelCorner corner : allTirelCorners) EXPECT_EQ(fromRaw<TirelCorner>(rawValue(corner)), corner);
    for (TirelCornerModifier modifier : allTirelCornerModifiers)
        EXPECT_EQ(fromRaw<TirelCornerModifier>(rawValue(modifier)), modifier);
    // Other case, a trailing blank or a title must not pass as a raw value: option is titled Alt,
    // yet the text alt names no modifier.
    for (const char* raw : {"", "TL", "tl ", "topLeft", "Option", "alt"}) {
        EXPECT_FALSE(fromRaw<TirelCorner>(raw)) << raw;
        EXPECT_FALSE(fromRaw<TirelCornerModifier>(raw)) << raw;
    }
    EXPECT_EQ(title(TirelCorner::bottomRight), "Bottom right");
    EXPECT_EQ(title(TirelCornerModifier::option), "Alt");
    EXPECT_EQ(title(TirelCornerModifier::command), "Super");
}

TEST(TirelCorner, ModifierMasksAreDistinctBitsOfTheRelevantMask) {
    // Collects the bits seen so far. A modifier that shares a bit with an earlier one fails inside
    // the loop. The comparison at the end catches a relevant mask with a bit too many or too few,
    // so a new modifier has to be added to that mask too.
    std::uint64_t all = 0;
    for (TirelCornerModifier modifier : allTirelCornerModifiers) {
        EXPECT_EQ(all & mask(modifier), 0U) << rawValue(modifier);
        all |= mask(modifier);
    }
    EXPECT_EQ(all, tirelCornerRelevantMask);
    EXPECT_EQ(mask(TirelCornerModifier::option), 0x80000U);
}

TEST(TirelCorner, ContainsUsesYUpCornersAndIncludesEdges) {
    // The fields are x, y, width and height, and y grows upwards, so the top edge lies at 200 +
    // 800 = 1000.
    const ScreenRect screen{100, 200, 1000, 800}; // x 100...1100, y 200...1000
    // The zone is a square, not a quarter circle: (105, 995) is about 7.07 from the corner, yet
    // inside with a radius of 5, because each axis is compared separately.
    struct Case {
        TirelCorner corner;
        ScreenPoint point;
        bool inside;
    } cases[] = {
        {TirelCorner::topLeft, {100, 1000}, true},
        {TirelCorner::topLeft, {105, 995}, true}, // exactly the radius on both axes
        {TirelCorner::topLeft, {105.01, 995}, false},
        {TirelCorner::topLeft, {100, 200}, false}, // that is the bottom left
        {TirelCorner::topLeft, {95, 1000}, false}, // within the radius but off the screen
        {TirelCorner::topRight, {1100, 1000}, true},
        {TirelCorner::topRight, {1100, 1003}, false},
        {TirelCorner::bottomLeft, {100, 200}, true},
        {TirelCorner::bottomLeft, {103, 204}, true},
        {TirelCorner::bottomRight, {1095, 205}, true},
        {TirelCorner::bottomRight, {1100, 1000}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(contains(c.corner, c.point, screen, 5), c.inside)
            << rawValue(c.corner) << " " << c.point.x << "," << c.point.y;
}

TEST(HotCornerPolicy, RulesApplyInOrder) {
    using std::nullopt;
    const std::string unverified = "Could not verify desktop hot corner settings. Activation is paused.";
    const std::string unknownAction = "This desktop corner action is not recognized. Activation is paused.";
    const std::string unverifiedModifier = "Could not verify this desktop action's modifier. Activation is paused.";
    const std::string unknownModifier = "This desktop modifier is not recognized. Activation is paused.";
    const std::string noModifier =
        "This corner has a desktop action without a modifier. Remove it or assign a modifier in your desktop's "
        "screen-edge settings first; adding a Tirel modifier alone cannot avoid the conflict.";
    const std::string sameModifier =
        "This modifier also activates the desktop action. Choose a different "
        "modifier or change the desktop corner.";
    // capsLock is a bit the policy does not accept in a desktop modifier: combined with option it
    // gives the unknown modifier text.
    const std::uint64_t option = 0x80000, command = 0x100000, control = 0x40000, capsLock = 0x10000;
    // The action and native mask are the desktop's, the requested mask is ours, and an empty
    // expectation means no conflict. The first rule that applies decides: unreadable action, no
    // action, unknown action, unreadable modifier, unknown modifier, no modifier, and last the
    // comparison of the two masks.
    struct Case {
        std::optional<std::int64_t> action;
        std::optional<std::uint64_t> native;
        std::uint64_t requested;
        std::optional<std::string> expected;
    } cases[] = {
        {nullopt, option, command, unverified},
        {-1, option, command, unverified},
        {0, nullopt, option, nullopt},
        {1, capsLock, option, nullopt},      // no action: even an odd modifier is fine
        {7, nullopt, option, unknownAction}, // before the modifier is looked at
        {15, 0, option, unknownAction},
        {9, option, command, unknownAction},
        {13, nullopt, option, unverifiedModifier},
        {13, capsLock | option, command, unknownModifier},
        {13, 0, option, noModifier},
        {2, option, option, sameModifier},
        {2, option, option | command, sameModifier},
        {2, option | control, option, nullopt}, // the desktop needs both; one alone is not enough
        {2, option | control, option | control, sameModifier},
        {14, option, command, nullopt},
        {14, option, 0, nullopt},
    };
    // The last rule asks whether the requested mask contains each bit of the native one. 0x180000
    // contains 0x80000, so they conflict; 0x80000 does not contain 0xC0000, so they do not.
    for (const auto& c : cases)
        EXPECT_EQ(HotCornerPolicy::conflict(c.action, c.native, c.requested), c.expected)
            << "action " << c.action.value_or(-99) << " native " << c.native.value_or(0xdead);
}

TEST(HotCornerDwell, FiresOncePerStayAfterTheDelay) {
    HotCornerDwell dwell;
    // Polls every 0.1 s with a 0.4 s delay: the first poll records, the fifth fires.
    EXPECT_FALSE(dwell.update(true, true, 10.0, 0.4));
    for (double t : {10.1, 10.2, 10.3}) EXPECT_FALSE(dwell.update(true, true, t, 0.4)) << t;
    EXPECT_TRUE(dwell.update(true, true, 10.4, 0.4));
    for (double t : {10.5, 12.0, 100.0}) EXPECT_FALSE(dwell.update(true, true, t, 0.4)) << t;

    // Releasing the modifier inside the corner does not re-arm it.
    EXPECT_FALSE(dwell.update(true, false, 100.1, 0.4));
    // Pressing again at 100.2 and polling at 101.0 makes 0.8 s, twice the delay, so only the latch
    // from the first firing keeps this quiet.
    EXPECT_FALSE(dwell.update(true, true, 100.2, 0.4));
    EXPECT_FALSE(dwell.update(true, true, 101.0, 0.4));

    // Leaving re-arms; the new stay waits a full delay again.
    EXPECT_FALSE(dwell.update(false, true, 101.5, 0.4));
    // The elapsed times are 0.375 and 0.5, which binary floating point holds exactly, so neither
    // result depends on rounding near the delay.
    EXPECT_FALSE(dwell.update(true, true, 102.0, 0.4));
    EXPECT_FALSE(dwell.update(true, true, 102.375, 0.4));
    EXPECT_TRUE(dwell.update(true, true, 102.5, 0.4));
}

TEST(HotCornerDwell, ReleasingTheModifierRestartsTheWait) {
    HotCornerDwell dwell;
    EXPECT_FALSE(dwell.update(true, true, 0.0, 1.0));
    EXPECT_FALSE(dwell.update(true, true, 0.9, 1.0));
    // The release comes just as the full second is over, and it must win over firing.
    EXPECT_FALSE(dwell.update(true, false, 1.0, 1.0));
    EXPECT_FALSE(dwell.update(true, true, 1.1, 1.0)); // a new entry time
    // This is 2 s after the first entry but only 0.9 s after the new one, so it would fire if the
    // old entry time had been kept.
    EXPECT_FALSE(dwell.update(true, true, 2.0, 1.0));
    EXPECT_TRUE(dwell.update(true, true, 2.1, 1.0));

    // The firing above left the latch set. After a reset the next stay can fire although the
    // pointer was never reported outside.
    dwell.reset();
    EXPECT_FALSE(dwell.latched);
    EXPECT_FALSE(dwell.enteredAt);
    EXPECT_FALSE(dwell.update(true, true, 3.0, 1.0));
    EXPECT_TRUE(dwell.update(true, true, 4.0, 1.0));
}
