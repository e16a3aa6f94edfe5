/*
 * Drives the hot corners by hand: a test sets the fake pointer, desktop, session and clock, calls
 * tick, and reads back activations and status. Because time comes from the scripted clock, waits
 * of up to 20 seconds pass at once and the limits can be hit from both sides. Settings go through
 * a temporary store, and the event loop is turned after a write so that the change arrives before
 * the next check. The last tests leave the fixture aside and cover sessions without a global
 * pointer and the choice of Qt platform.
 */
#include "QuarnoPlatform/AppTranslations.h"
#include "QuarnoPlatform/DesktopSession.h"
#include "QuarnoTirel/Shell/TirelHotCorners.h"

#include "ShellFakes.h"

#include <QCoreApplication>
#include <QLocale>

#include <gtest/gtest.h>

namespace quarno {
namespace {

using namespace quarno::test;

// Bits as they appear in the pointer's flags. Alt is what the default modifier setting, stored as
// option, asks for.
constexpr std::uint64_t alt = 0x80000;
constexpr std::uint64_t shift = 0x20000;

// The corners are built but not started, so a test can fill in settings or readings first and
// choose when observing begins.
struct CornerFixture : ::testing::Test, CornerSurroundings {
    TirelHotCorners corners{settings.store, desktop, system, pointer, clock};
    int activations = 0;

    CornerFixture() {
        corners.onActivate = [this] { ++activations; };
    }

    void set(const QString& key, const QVariant& value) {
        settings.store.setValue(key, value);
        QCoreApplication::processEvents();
    }
    void enable() {
        corners.start();
        set(TirelHotCorners::enabledKey, true);
    }
    // Polls at `times` seconds from now.
    void pollAt(std::initializer_list<double> times) {
        // Taken once per call, so the times count from the start of the call and not from each
        // other. The clock stays at the last one: after {0, 0.3}, a following {0.15} polls 0.45 s
        // after the first.
        const double base = clock.time;
        for (double t : times) {
            clock.time = base + t;
            corners.tick();
        }
    }
};

TEST(TirelHotCornersDelay, StoredDelayGivesTheWait) {
    // A missing, zero or negative delay means the default of 0.4 s. Anything else is held between
    // 0.2 and 2 seconds, so 0.1 becomes 0.2, 5.0 becomes 2.0 and 1.3 stays.
    const struct {
        std::optional<double> stored;
        double expected;
    } cases[] = {{std::nullopt, 0.4}, {0.0, 0.4}, {-1.0, 0.4}, {0.1, 0.2}, {0.15, 0.2}, {1.3, 1.3}, {5.0, 2.0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(TirelHotCorners::effectiveDelay(c.stored), c.expected);
}

TEST_F(CornerFixture, ConfigurationKeyReadsUnknownValuesAsDefaults) {
    EXPECT_EQ(corners.configurationKey(), QStringLiteral("false-tr-option-0.4"));
    settings.store.setValue(TirelHotCorners::cornerKey, QStringLiteral("xx"));
    settings.store.setValue(TirelHotCorners::modifierKey, QStringLiteral("shift"));
    settings.store.setValue(TirelHotCorners::delayKey, 5.0);
    settings.store.setValue(TirelHotCorners::enabledKey, true);
    // The unknown corner falls back to tr, while shift is a known modifier and is kept. The delay
    // appears as used, so the stored 5.0 reads 2. Nothing was started, so the key comes straight
    // from the store.
    EXPECT_EQ(corners.configurationKey(), QStringLiteral("true-tr-shift-2"));
}

TEST_F(CornerFixture, FiresOncePerStayAfterTheDelay) {
    enable();
    EXPECT_TRUE(corners.isPolling());
    pointer.at = QPoint(1279, 0);
    pointer.flags = alt;
    pollAt({0, 0.3});
    EXPECT_EQ(activations, 0);
    // These polls fall 0.45, 0.8 and 5.3 s after arrival. The first passes the 0.4 s wait and
    // fires; the others find the stay already used up.
    pollAt({0.15, 0.5, 5});
    EXPECT_EQ(activations, 1) << "staying never fires again";
    pointer.at = QPoint(600, 400);
    // A single poll outside the corner is enough to end the stay, and the next one has to wait its
    // full delay again.
    pollAt({0});
    pointer.at = QPoint(1279, 0);
    pollAt({0, 0.45});
    EXPECT_EQ(activations, 2);
}

TEST_F(CornerFixture, OnlyTheChosenModifierAloneIsEligible) {
    enable();
    pointer.at = QPoint(1279, 0);
    // No modifier, the right one plus another, and a wrong one. Each round lasts a second, so the
    // modifier and not the delay is what keeps the count at zero.
    for (std::uint64_t flags : {std::uint64_t(0), alt | shift, shift}) {
        pointer.flags = flags | 0x10000; // a lock key never matters
        pollAt({0, 1});
        EXPECT_EQ(activations, 0) << flags;
    }
    set(TirelHotCorners::modifierKey, QStringLiteral("none"));
    // With none chosen, a lock key that is on must not count as a held modifier.
    pointer.flags = 0x10000;
    pollAt({0, 0.5});
    EXPECT_EQ(activations, 1);
}

TEST_F(CornerFixture, EachCornerOfEachScreenIsHitInQtCoordinates) {
    pointer.displays = {{QRect(0, 0, 1280, 800), QStringLiteral("one")},
                        {QRect(1280, 0, 1920, 1080), QStringLiteral("two")}};
    // Corners are the last pixels inside a screen: the second one starts at 1280 and is 1920 wide,
    // so its right edge is 1280 + 1920 - 1 = 3199. A hit may lie up to 5 pixels away on each axis:
    // (5, 5) counts as top left, (6, 0) does not.
    const struct {
        const char* corner;
        QPoint point;
        bool hit;
    } cases[] = {
        {"tl", QPoint(0, 0), true},      {"tr", QPoint(1279, 0), true},  {"bl", QPoint(0, 799), true},
        {"br", QPoint(1279, 799), true}, {"tl", QPoint(1280, 0), true},  {"br", QPoint(3199, 1079), true},
        {"tr", QPoint(0, 0), false},     {"bl", QPoint(0, 0), false},    {"tl", QPoint(5, 5), true},
        {"tl", QPoint(6, 0), false},     {"br", QPoint(3199, 0), false}, {"tr", QPoint(1275, 5), true},
    };
    corners.start();
    set(TirelHotCorners::enabledKey, true);
    set(TirelHotCorners::modifierKey, QStringLiteral("none"));
    for (const auto& c : cases) {
        set(TirelHotCorners::cornerKey, QString::fromLatin1(c.corner));
        activations = 0;
        // Ends the stay of the previous case. Without this poll, two cases in a row on the same
        // spot could count as one stay, which fires only once.
        pointer.at = QPoint(640, 400);
        pollAt({0});
        pointer.at = c.point;
        pollAt({0, 1});
        EXPECT_EQ(activations, c.hit ? 1 : 0) << c.corner << " " << c.point.x() << "," << c.point.y();
    }
}

TEST_F(CornerFixture, ConflictFoundAtFiringPausesActivation) {
    enable();
    // Changed after enabling and without a refresh, so the conflict comes to light only when the
    // wait is over and the desktop is read again.
    desktop.reading = DesktopCornerSettings::CornerAction{2, alt};
    pointer.at = QPoint(1279, 0);
    pointer.flags = alt;
    pollAt({0, 0.5});
    EXPECT_EQ(activations, 0);
    EXPECT_EQ(corners.status(), TirelHotCorners::pausedText());
    ASSERT_TRUE(corners.conflict());
    EXPECT_EQ(corners.suggestedModifier(), TirelCornerModifier::control);
}

// The feature stays off throughout: the verdict is kept up to date even when no corner is being
// polled.
TEST_F(CornerFixture, SuggestionAndConflictFollowTheDesktop) {
    corners.start();
    desktop.reading = DesktopCornerSettings::CornerAction{2, 0};
    corners.refresh();
    EXPECT_TRUE(corners.conflict());
    EXPECT_FALSE(corners.suggestedModifier()) << "no modifier avoids an action without one";
    // A reading that fails counts as a conflict, so activation pauses until the desktop's settings
    // are known.
    desktop.reading = std::nullopt;
    corners.refresh();
    EXPECT_EQ(corners.conflict(),
              QStringLiteral("Could not verify desktop hot corner settings. Activation is paused."));
    // An action of 0 conflicts with nothing, whatever the modifier.
    desktop.reading = DesktopCornerSettings::CornerAction{0, 0};
    corners.refresh();
    EXPECT_FALSE(corners.conflict());
}

TEST_F(CornerFixture, TestRunsWhileOffThenExpires) {
    corners.start();
    EXPECT_FALSE(corners.isPolling());
    corners.test();
    EXPECT_TRUE(corners.testing());
    EXPECT_TRUE(corners.isPolling());
    EXPECT_EQ(corners.status(),
              QStringLiteral("Move to top right with Alt. Hold for 0.4 s. Test expires in 20 seconds."));
    // The second call goes on from 19.9 s, so its poll falls at 20.1 s, just past the limit. With
    // the feature off, polling ends together with the test.
    pollAt({19.9});
    EXPECT_TRUE(corners.testing());
    pollAt({0.2});
    EXPECT_FALSE(corners.testing());
    EXPECT_FALSE(corners.isPolling());
    EXPECT_EQ(corners.status(), TirelHotCorners::expiredText());
}

// The rule's titles and verdicts are marked in the Qt-free module and looked up here: a context
// that differs on one side would leave them English.
TEST_F(CornerFixture, SpeaksGermanUnderAGermanDesktop) {
    const AppTranslations german({"de-DE"});
    ASSERT_EQ(german.language(), "de");
    const QLocale previous;
    // The translated text and the number format are separate: the comma in 0,4 below comes from
    // the default locale, not from the loaded translation.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(TirelHotCorners::cornerTitle(TirelCorner::topLeft), QStringLiteral("Oben links"));
    EXPECT_EQ(TirelHotCorners::modifierTitle(TirelCornerModifier::control), QStringLiteral("Strg"));
    corners.start();
    desktop.reading = DesktopCornerSettings::CornerAction{2, alt};
    corners.refresh();
    EXPECT_EQ(corners.conflict(), QStringLiteral("Diese Zusatztaste löst auch die Aktion der Arbeitsumgebung aus. "
                                                 "Wählen Sie eine andere Zusatztaste, oder ändern Sie die Ecke in "
                                                 "der Arbeitsumgebung."));
    desktop.reading = DesktopCornerSettings::CornerAction{0, 0};
    // No refresh is needed after the new reading, because test() reads the desktop itself; with
    // the old conflict still in force it would refuse to begin.
    corners.test();
    EXPECT_EQ(corners.status(), QStringLiteral("Gehen Sie in die Ecke oben rechts (Taste: Alt) und verweilen Sie "
                                               "dort 0,4 s. Der Test endet nach 20 Sekunden."));
    // The default locale holds for the whole process, so later tests depend on this line being
    // reached. The checks after the switch are EXPECT for that reason: a failing ASSERT would
    // return before it.
    QLocale::setDefault(previous);
}

TEST_F(CornerFixture, TestSucceedsCancelsAndRefusesAConflict) {
    corners.start();
    corners.test();
    pointer.at = QPoint(1279, 0);
    pointer.flags = alt;
    pollAt({0, 0.45});
    // The feature was never enabled, yet a successful test runs the real activation callback once.
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(corners.status(), TirelHotCorners::successText());

    corners.test();
    const QString moveText = corners.status();
    corners.cancelTest();
    EXPECT_FALSE(corners.testing());
    EXPECT_EQ(corners.status(), moveText) << "cancelling keeps the text";

    desktop.reading = DesktopCornerSettings::CornerAction{2, 0};
    // A refused test says so in the status and leaves testing off, so the caller has to look there
    // to learn that it did not begin.
    corners.test();
    EXPECT_FALSE(corners.testing());
    EXPECT_EQ(corners.status(), TirelHotCorners::resolveFirstText());
}

TEST_F(CornerFixture, ConfigurationChangeEndsATestAndClearsTheStatus) {
    corners.start();
    corners.test();
    set(TirelHotCorners::cornerKey, QStringLiteral("bl"));
    EXPECT_FALSE(corners.testing());
    EXPECT_EQ(corners.status(), QString());
    const int reads = desktop.reads;
    set(QStringLiteral("unrelated"), 1);
    EXPECT_GT(desktop.reads, reads) << "every settings change re-reads the desktop";
}

TEST_F(CornerFixture, LockedUnknownOrSleepingSessionsNeverFire) {
    enable();
    pointer.at = QPoint(1279, 0);
    pointer.flags = alt;
    // Each of the three states below gets a full second in the corner with the right modifier, so
    // an activation would show if the state were ignored.
    system.setSession(SystemEvents::Session{true, true});
    pollAt({0, 1});
    system.setSession(SystemEvents::Session{false, false});
    pollAt({0, 1});
    system.setSession(std::nullopt);
    pollAt({0, 1});
    EXPECT_EQ(corners.status(), TirelHotCorners::sessionUnknownText());
    EXPECT_EQ(activations, 0);

    // A usable session again, so that the sleep alone is what ends the running test.
    system.setSession(SystemEvents::Session{false, true});
    corners.test();
    system.sleep();
    QCoreApplication::processEvents();
    EXPECT_TRUE(corners.suspended());
    EXPECT_FALSE(corners.testing());
    pollAt({0, 1});
    EXPECT_EQ(activations, 0);
    system.wake();
    QCoreApplication::processEvents();
    // The pointer has not left the corner since the beginning. Polls that were refused did not use
    // up the stay, but the wait starts afresh after waking, and the enabled feature fires, not the
    // cancelled test.
    pollAt({0, 0.45});
    EXPECT_EQ(activations, 1);
}

TEST_F(CornerFixture, StopEndsPollingAndKeepsTheVerdict) {
    enable();
    desktop.reading = DesktopCornerSettings::CornerAction{2, 0};
    corners.refresh();
    corners.stop();
    EXPECT_FALSE(corners.isPolling());
    EXPECT_TRUE(corners.conflict());
    const int reads = desktop.reads;
    set(TirelHotCorners::enabledKey, false);
    // While started, an unrelated change is enough to cause a new read, so an unchanged count
    // means the corners no longer listen.
    EXPECT_EQ(desktop.reads, reads) << "no observers after stop";
}

} // namespace
} // namespace quarno

namespace quarno {
namespace {

using namespace quarno::test;

TEST(TirelHotCornersSession, WithoutAGlobalPointerCornersSayTheyAreUnavailable) {
    CornerSurroundings around;
    // Neither a global pointer nor screen edges are supplied, so there is no way left to notice
    // the corner.
    around.pointer.global = false;
    TirelHotCorners corners{around.settings.store, around.desktop, around.system, around.pointer, around.clock};
    int activations = 0;
    corners.onActivate = [&] { ++activations; };
    corners.start();
    EXPECT_FALSE(corners.available());
    EXPECT_EQ(corners.status(), TirelHotCorners::unavailableText()) << "said before the feature is even on";
    corners.test();
    EXPECT_FALSE(corners.testing());
    around.settings.store.setValue(TirelHotCorners::enabledKey, true);
    QCoreApplication::processEvents();
    around.pointer.at = QPoint(1279, 0);
    around.pointer.flags = 0x80000;
    // Place, modifier and time would be enough for an activation elsewhere; here the polls must do
    // nothing and the status must stay as it was.
    for (double t : {0.0, 1.0}) {
        around.clock.time += t;
        corners.tick();
    }
    EXPECT_EQ(activations, 0);
    EXPECT_EQ(corners.status(), TirelHotCorners::unavailableText());
}

TEST(DesktopSessionPlatform, XWaylandIsChosenSilentlyUnlessTheUserChose) {
    // Starts from an empty environment, so the session the tests run in can't influence the
    // result.
    auto session = [](std::initializer_list<std::pair<const char*, const char*>> values) {
        QProcessEnvironment environment;
        for (const auto& [name, value] : values)
            environment.insert(QString::fromLatin1(name), QString::fromLatin1(value));
        return DesktopSession::from(environment);
    };
    // Either sign of Wayland is enough, but DISPLAY must be set too, since xcb needs an X server
    // to connect to.
    EXPECT_EQ(session({{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":1"}}).platform(), QStringLiteral("xcb"));
    EXPECT_EQ(session({{"XDG_SESSION_TYPE", "wayland"}, {"DISPLAY", ":1"}}).platform(), QStringLiteral("xcb"));
    EXPECT_EQ(session({{"WAYLAND_DISPLAY", "wayland-0"}}).platform(), QString()) << "no XWayland: Qt's own choice";
    // A platform named by the user wins over the choice of xcb.
    EXPECT_EQ(session({{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":1"}, {"QT_QPA_PLATFORM", "wayland"}}).platform(),
              QStringLiteral("wayland"));
    EXPECT_EQ(session({{"DISPLAY", ":0"}}).platform(), QString());
    EXPECT_TRUE(session({{"DISPLAY", ":0"}}).followsGlobalPointer());
    // XWayland does not change this answer: the same pair of variables selects xcb above, yet the
    // pointer still can't be followed across the whole desktop.
    EXPECT_FALSE(session({{"WAYLAND_DISPLAY", "w"}, {"DISPLAY", ":0"}}).followsGlobalPointer());
}

} // namespace
} // namespace quarno
