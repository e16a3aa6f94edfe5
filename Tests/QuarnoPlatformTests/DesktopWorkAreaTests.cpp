/*
 * Checks the choice of a screen's usable area from the rectangles the desktop publishes, as one
 * table run through DesktopWorkArea::within.
 */
#include "QuarnoPlatform/DesktopWorkArea.h"
#include "QuarnoTestSupport/QtPrinting.h"

#include <gtest/gtest.h>

namespace quarno {
namespace {

TEST(DesktopWorkArea, TheWorkAreaOverlappingTheScreenMostIsTaken) {
    // The second of two monitors side by side, so its left edge is not at 0.
    const QRect right(1920, 0, 1280, 800);
    const struct {
        const char* what;
        QRect screen;
        double ratio;
        std::vector<QRect> published;
        QRect expected;
    } cases[] = {
        {"one work area over two screens, a top panel",
         right,
         1,
         {QRect(0, 24, 3200, 1056)},
         QRect(1920, 24, 1280, 776)},
        {"one rectangle per monitor",
         right,
         1,
         {QRect(0, 0, 1920, 1040), QRect(1920, 32, 1280, 768)},
         QRect(1920, 32, 1280, 768)},
        {"a bottom panel at twice the density",
         QRect(0, 0, 1280, 800),
         2,
         {QRect(0, 0, 2560, 1520)},
         QRect(0, 0, 1280, 760)},
        {"a left dock", QRect(0, 0, 1280, 800), 1, {QRect(64, 0, 1216, 800)}, QRect(64, 0, 1216, 800)},
        {"nothing published", right, 1, {}, right},
        {"an area on another screen only", right, 1, {QRect(0, 0, 1920, 1040)}, right},
        {"a broken ratio counts as one", right, 0, {QRect(1920, 24, 1280, 776)}, QRect(1920, 24, 1280, 776)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesktopWorkArea::within(c.screen, c.ratio, c.published), c.expected) << c.what;
}

} // namespace
} // namespace quarno
