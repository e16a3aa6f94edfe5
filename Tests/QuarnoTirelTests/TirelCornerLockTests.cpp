// Hot corners against a login manager on a private system bus: whichever way the
// session is found, a lock taken after start-up keeps the corner shut.

#include "QuarnoPlatform/Linux/LogindSystemEvents.h"
#include "QuarnoTestSupport/FakeLogind.h"
#include "QuarnoTirel/Shell/TirelHotCorners.h"

#include "ShellFakes.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace quarno {
namespace {

using namespace quarno::test;

// Carries only the parameter, which selects how the fake login manager lets the session be found.
class CornerUnderLogind : public ::testing::TestWithParam<FakeLogind::Lookup> {};

TEST_P(CornerUnderLogind, NeverFiresWhileLocked) {
    PrivateBus bus(QStringLiteral("system"));
    ASSERT_TRUE(bus.isRunning());
    FakeLogind logind(bus, GetParam());
    LogindSystemEvents system(bus.connect(QStringLiteral("app")));
    TemporarySettings settings;
    FakeDesktopCorners desktop;
    FakePointer pointer;
    ScriptedClock clock;
    TirelHotCorners corners(settings.store, desktop, system, pointer, clock);
    int activations = 0;
    corners.onActivate = [&] { ++activations; };
    corners.start();
    settings.store.setValue(TirelHotCorners::enabledKey, true);
    // The last pixel of the top row on a 1280 wide screen, with the Alt bit set: this meets the
    // default corner and modifier, so only the session can hold the activation back.
    pointer.at = QPoint(1279, 0);
    pointer.flags = 0x80000;
    // One full stay: a poll on arrival and one a second later, well past the default 0.4 s. The
    // poll in mid-screen then ends the stay, as a stay fires only once, and the pointer goes back
    // ready for the next call.
    auto stay = [&] {
        for (double t : {0.0, 1.0}) {
            clock.time += t;
            corners.tick();
        }
        pointer.at = QPoint(600, 400);
        corners.tick();
        pointer.at = QPoint(1279, 0);
    };

    // An unknown session pauses the corner too, so without this wait the zero below could come
    // from the missing session and not from the lock. The later waits also dereference the session
    // and need it to be there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return system.session().has_value(); }, 5000));
    logind.setLocked(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return system.session()->locked; }, 5000));
    stay();
    EXPECT_EQ(activations, 0);

    logind.setLocked(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !system.session()->locked; }, 5000));
    stay();
    // The same stay now fires, which shows that the lock alone stopped the first one.
    EXPECT_EQ(activations, 1);
}

INSTANTIATE_TEST_SUITE_P(Lookups, CornerUnderLogind,
                         ::testing::Values(FakeLogind::Lookup::byPid, FakeLogind::Lookup::throughAuto));

TEST(CornerUnderLogind, UnknownSessionPausesWithTheReason) {
    PrivateBus bus(QStringLiteral("system"));
    FakeLogind logind(bus, FakeLogind::Lookup::none);
    LogindSystemEvents system(bus.connect(QStringLiteral("app")));
    TemporarySettings settings;
    FakeDesktopCorners desktop;
    FakePointer pointer{};
    ScriptedClock clock;
    TirelHotCorners corners(settings.store, desktop, system, pointer, clock);
    int activations = 0;
    corners.onActivate = [&] { ++activations; };
    corners.start();
    settings.store.setValue(TirelHotCorners::enabledKey, true);
    // No session will ever appear here, so the end of the search is the event to wait for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return system.searchEnded(); }, 5000));
    pointer.at = QPoint(1279, 0);
    pointer.flags = 0x80000;
    corners.tick();
    clock.time += 1;
    corners.tick();
    EXPECT_EQ(activations, 0);
    EXPECT_EQ(corners.status(), TirelHotCorners::sessionUnknownText());
}

} // namespace
} // namespace quarno
