#include "QuarnoTirel/Shell/TirelHotCornerSettings.h"
#include "QuarnoTirel/Shell/TirelHotCorners.h"
#include "QuarnoTirel/Shell/TirelStatusItem.h"

#include "ShellFakes.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <limits>

namespace quarno {
namespace {

using namespace quarno::test;

TEST(TirelStatusItem, TitleRoundsHalvesAwayFromZero) {
    const struct {
        std::optional<double> cpu;
        const char* expected;
    } cases[] = {
        {std::nullopt, "CPU —"},
        {std::numeric_limits<double>::quiet_NaN(), "CPU —"},
        {std::numeric_limits<double>::infinity(), "CPU —"},
        {42.5, "CPU 43%"},
        {99.5, "CPU 100%"},
        {0.3, "CPU 0%"},
        {0.0, "CPU 0%"},
        {7.49, "CPU 7%"},
    };
    for (const auto& c : cases) EXPECT_EQ(TirelStatusItem::title(c.cpu), QString::fromUtf8(c.expected));
}

struct FormFixture : ::testing::Test, CornerSurroundings {
    TirelHotCorners corners{settings.store, desktop, system, pointer, clock};
};

TEST_F(FormFixture, WaitShowsTheStoredValueAndShowingNeverWritesIt) {
    settings.store.setValue(TirelHotCorners::delayKey, 0.15);
    TirelHotCornerSettings form(corners, settings.store);
    form.show();
    EXPECT_EQ(form.waitLabel()->text(), QStringLiteral("0.1 s"));
    EXPECT_EQ(settings.store.numberValue(TirelHotCorners::delayKey), 0.15);
    EXPECT_DOUBLE_EQ(corners.delay(), 0.2);
}

TEST_F(FormFixture, ConflictRowsFollowTheController) {
    TirelHotCornerSettings form(corners, settings.store);
    form.show();
    EXPECT_FALSE(form.conflictLabel()->isVisible());
    EXPECT_TRUE(form.testButton()->isEnabled());

    desktop.reading = DesktopCornerSettings::CornerAction{2, 0x80000};
    corners.refresh();
    EXPECT_TRUE(form.conflictLabel()->isVisible());
    EXPECT_TRUE(form.suggestionButton()->isVisible());
    EXPECT_EQ(form.suggestionButton()->text(), QStringLiteral("Use Ctrl for Tirel"));
    EXPECT_FALSE(form.testButton()->isEnabled());
    form.suggestionButton()->click();
    EXPECT_EQ(settings.store.stringValue(TirelHotCorners::modifierKey), QStringLiteral("control"));

    desktop.reading = DesktopCornerSettings::CornerAction{2, 0};
    corners.refresh();
    EXPECT_FALSE(form.suggestionButton()->isVisible()) << "no modifier avoids this conflict";
}

TEST_F(FormFixture, TestButtonCancelsARunningTestEvenWithAConflict) {
    TirelHotCornerSettings form(corners, settings.store);
    form.show();
    form.testButton()->click();
    EXPECT_TRUE(corners.testing());
    EXPECT_EQ(form.testButton()->text(), QStringLiteral("Cancel Test"));
    EXPECT_TRUE(form.statusLabel()->isVisible());
    desktop.reading = DesktopCornerSettings::CornerAction{2, 0};
    corners.refresh();
    EXPECT_TRUE(form.testButton()->isEnabled());
    form.testButton()->click();
    EXPECT_FALSE(corners.testing());
    EXPECT_EQ(form.testButton()->text(), QStringLiteral("Test Corner"));

    form.enabledToggle()->click();
    EXPECT_EQ(settings.store.boolValue(TirelHotCorners::enabledKey), true);
}

} // namespace
} // namespace quarno
