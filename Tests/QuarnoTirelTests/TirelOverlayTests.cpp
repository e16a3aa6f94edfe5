/*
 * Checks where the overlay panel goes and how it moves there. The geometry functions work on plain
 * rectangles: they pick the screen, place the panel at its edge and give the position just outside
 * from which it slides in. TirelOverlayMotion then takes a widget from its present geometry and
 * opacity to a target. The tests move a scripted clock and call step() themselves, so no result
 * depends on real time.
 */
#include "QuarnoTirel/Shell/TirelOverlayGeometry.h"
#include "QuarnoTirel/Shell/TirelOverlayMotion.h"

#include "ShellFakes.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace quarno {
namespace {

using namespace TirelOverlayGeometry;

// The panel is 560 wide, or 960 with details, and as high as the visible area. At the right edge x
// is left + width - panel width, so 1280 - 560 = 720 and 1280 - 960 = 320. QRect::right() is one
// less than left + width and would shift these by a pixel. A screen only 500 wide limits the panel
// to 500, and a second screen keeps its own offset of 1280.
TEST(TirelOverlayGeometry, TargetFrameSitsAtTheEdgeAndFitsTheScreen) {
    const QRect area(0, 24, 1280, 776);
    const struct {
        QRect visible;
        bool detail;
        Edge edge;
        QRect expected;
    } cases[] = {
        {area, false, Edge::right, QRect(720, 24, 560, 776)},
        {area, false, Edge::left, QRect(0, 24, 560, 776)},
        {area, true, Edge::right, QRect(320, 24, 960, 776)},
        {QRect(100, 0, 500, 700), true, Edge::right, QRect(100, 0, 500, 700)},
        {QRect(1280, 0, 800, 600), false, Edge::left, QRect(1280, 0, 560, 600)},
    };
    for (const auto& c : cases) EXPECT_EQ(targetFrame(c.visible, c.detail, c.edge), c.expected) << c.expected.x();
}

// Just the exact text "left" selects the left edge; a missing, empty or differently written value
// means right.
TEST(TirelOverlayGeometry, EdgeSettingAndScreenUnderThePointer) {
    EXPECT_EQ(edge(QStringLiteral("left")), Edge::left);
    for (auto value : {std::optional<QString>(), std::optional<QString>(QStringLiteral("Left")),
                       std::optional<QString>(QStringLiteral("right")), std::optional<QString>(QString())})
        EXPECT_EQ(edge(value), Edge::right);

    // Each screen has its full frame first and then the part free for windows. The pointer is
    // looked up in the full frame, as it may be over a bar, while the answer is the free part. A
    // pointer outside all screens falls back to the screen with the given index, and without one
    // there is no answer.
    const std::vector<Screen> screens = {{QRect(0, 0, 1280, 800), QRect(0, 24, 1280, 776)},
                                         {QRect(1280, 0, 1920, 1080), QRect(1280, 0, 1920, 1040)}};
    EXPECT_EQ(visibleFrameUnder(QPoint(1500, 10), screens, 0), QRect(1280, 0, 1920, 1040));
    EXPECT_EQ(visibleFrameUnder(QPoint(5000, 5000), screens, 0), QRect(0, 24, 1280, 776));
    EXPECT_FALSE(visibleFrameUnder(QPoint(0, 0), {}, std::nullopt));
    // Moves the frame 32 pixels away from the screen at its edge and leaves the size alone: 720
    // becomes 752, and 0 becomes -32.
    EXPECT_EQ(outward(QRect(720, 24, 560, 776), Edge::right), QRect(752, 24, 560, 776));
    EXPECT_EQ(outward(QRect(0, 24, 560, 776), Edge::left), QRect(-32, 24, 560, 776));
}

// Easing out follows 1 - (1 - t)^3, which is 0.875 at half time. The other curve gives the values
// of 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 = 0.15625. Progress beyond 0 or 1 must be held
// to those limits, or a late step would overshoot the target.
TEST(TirelOverlayMotion, EasesInAndOut) {
    EXPECT_DOUBLE_EQ(TirelOverlayMotion::eased(0.5, true), 0.875);
    EXPECT_DOUBLE_EQ(TirelOverlayMotion::eased(0.5, false), 0.5);
    EXPECT_DOUBLE_EQ(TirelOverlayMotion::eased(0.25, false), 0.15625);
    EXPECT_DOUBLE_EQ(TirelOverlayMotion::eased(2, true), 1);
    EXPECT_DOUBLE_EQ(TirelOverlayMotion::eased(-1, false), 0);
}

TEST(TirelOverlayMotion, StepsToTheTargetAndThenCompletes) {
    test::ScriptedClock clock;
    TirelOverlayMotion motion(clock);
    QWidget panel(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    panel.setGeometry(752, 24, 560, 776);
    panel.setWindowOpacity(0);
    int completions = 0;
    motion.run(&panel, QRect(720, 24, 560, 776), 1, 0.3, true, [&] { ++completions; });
    EXPECT_TRUE(motion.isRunning());

    // 0.15 of 0.3 seconds is half the time, so 0.875 of the 32 pixels are done and x is 724.
    clock.time += 0.15;
    motion.step();
    EXPECT_EQ(panel.geometry().x(), 752 - 28) << "ease-out cubic at half time covers 7/8";
    EXPECT_EQ(completions, 0);

    // The clock is now at 0.35 seconds, past the end. The panel must land exactly on the target,
    // and the completion runs once.
    clock.time += 0.2;
    motion.step();
    EXPECT_EQ(panel.geometry(), QRect(720, 24, 560, 776));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(motion.isRunning());
}

TEST(TirelOverlayMotion, CancelNeverRunsTheCompletion) {
    test::ScriptedClock clock;
    TirelOverlayMotion motion(clock);
    QWidget panel(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    panel.setGeometry(720, 24, 560, 776);
    int completions = 0;
    motion.run(&panel, QRect(752, 24, 560, 776), 0, 0.22, false, [&] { ++completions; });
    motion.cancel();
    clock.time += 1;
    motion.step();
    EXPECT_EQ(completions, 0);

    // The cancelled motion can be used again. A duration of zero must not be divided by, and the
    // completion waits for the first step instead of running inside run().
    motion.run(&panel, QRect(752, 24, 560, 776), 0, 0, false, [&] { ++completions; });
    motion.step();
    EXPECT_EQ(completions, 1) << "a zero duration ends on the first step";
    EXPECT_EQ(panel.geometry().x(), 752);
}

} // namespace
} // namespace quarno
