/*
 * Checks, from a table of cases, where a window's inner rectangle goes so that it is centred
 * together with its frame and, when clamped, fits the work area.
 */
#include "QuarnoTestSupport/QtPrinting.h"
#include "QuarnoTirel/Shell/TirelWindowPlacement.h"

#include <gtest/gtest.h>

namespace quarno {
namespace {

TEST(TirelWindowPlacement, TheFrameFitsTheWorkAreaToo) {
    const QRect laptop(0, 24, 1280, 776); // 1280 × 800 under a 24-pixel top panel
    const QMargins titleBar(1, 20, 1, 5);
    const struct {
        const char* what;
        QSize size;
        QMargins frame;
        QRect area;
        bool clamp;
        QRect expected;
    } cases[] = {
        {"the dashboard with its title bar", QSize(900, 760), titleBar, laptop, true, QRect(190, 44, 900, 751)},
        {"before the window manager framed it", QSize(900, 760), QMargins(), laptop, true, QRect(190, 32, 900, 760)},
        {"room enough: centred", QSize(520, 620), titleBar, QRect(0, 0, 1600, 1000), true, QRect(540, 197, 520, 620)},
        {"too wide", QSize(1080, 720), titleBar, QRect(0, 0, 1024, 768), true, QRect(1, 31, 1022, 720)},
        {"not clamped: centred however large", QSize(900, 900), QMargins(), QRect(0, 0, 800, 600), false,
         QRect(-50, -150, 900, 900)},
    };
    // In the first case the frame leaves 776 - 20 - 5 = 751 of the 760 pixels of height. The
    // framed width is 902, so x is (1280 - 902) / 2 + 1 = 190, and y is 24 + 20 = 44.
    for (const auto& c : cases)
        EXPECT_EQ(TirelWindowPlacement::centred(c.size, c.frame, c.area, c.clamp), c.expected) << c.what;
}

} // namespace
} // namespace quarno
