/*
 * Builds the alerts tab on a temporary settings store and checks that the two follow each other.
 * Values stored beforehand must show in the controls or give way to defaults, edits in a control
 * must reach the store, and later writes to the store must reach the controls and the list of past
 * alerts. The tests run no event loop, so these updates have to arrive within the call that causes
 * them.
 */
#include "QuarnoTirel/Shell/TirelAlertRecord.h"
#include "QuarnoTirel/Views/TirelAlertsTab.h"
#include "ShellFakes.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace quarno {
namespace {

// Finds a control by its object name, which equals its settings key. The result is null when none
// matches, so the first test checks `percent` and `minutes` before using them.
template <typename Control>
Control* named(const std::vector<Control*>& controls, const char* key) {
    for (Control* control : controls)
        if (control->objectName() == QLatin1String(key)) return control;
    return nullptr;
}

TEST(TirelAlertsTab, ShowsDefaultsForBadValuesAndWritesChoicesBack) {
    test::TemporarySettings settings;
    // A billion per cent is out of range and "ten" is no number, so the boxes fall back to 90 and
    // 5, while "Critical" is a valid level and stays.
    settings.store.setValue(QStringLiteral("tirelAlertCPUPercent"), 1e9);
    settings.store.setValue(QStringLiteral("tirelAlertCPUMinutes"), QStringLiteral("ten"));
    settings.store.setValue(QStringLiteral("tirelAlertThermalLevel"), QStringLiteral("Critical"));
    TirelAlertsTab tab(settings.store);
    ASSERT_EQ(tab.switches().size(), 6u);
    EXPECT_EQ(tab.numbers().size(), 12u);

    auto* percent = named(tab.numbers(), "tirelAlertCPUPercent");
    auto* minutes = named(tab.numbers(), "tirelAlertCPUMinutes");
    ASSERT_TRUE(percent && minutes);
    EXPECT_EQ(percent->value(), 90);
    EXPECT_EQ(minutes->value(), 5);
    EXPECT_EQ(named(tab.levels(), "tirelAlertThermalLevel")->currentData().toString(), QStringLiteral("Critical"));
    EXPECT_TRUE(named(tab.switches(), "tirelAlertCPU")->isChecked());
    EXPECT_FALSE(named(tab.switches(), "tirelAlertBattery")->isChecked());

    percent->setValue(150);
    EXPECT_EQ(settings.store.numberValue(QStringLiteral("tirelAlertCPUPercent")), 150);
    named(tab.switches(), "tirelAlertCPU")->setChecked(false);
    EXPECT_EQ(settings.store.boolValue(QStringLiteral("tirelAlertCPU")), false);
    // A value written elsewhere shows at once.
    settings.store.setValue(QStringLiteral("tirelAlertDiskGB"), 20);
    EXPECT_EQ(named(tab.numbers(), "tirelAlertDiskGB")->value(), 20);
}

TEST(TirelAlertsTab, ListsTheRecordNewestFirstAsPlainText) {
    test::TemporarySettings settings;
    TirelAlertsTab tab(settings.store);
    EXPECT_TRUE(tab.record()->isHidden());
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000, Qt::UTC);
    TirelAlertRecord::append(settings.store,
                             {when, TirelAlertRule::startupDisk, QStringLiteral("The startup disk is almost full"),
                              QStringLiteral("4 GB free (1 %)."), QStringLiteral("notification")});
    TirelAlertRecord::append(settings.store, {when.addSecs(60), TirelAlertRule::processCPU,
                                              QStringLiteral("<b>spin</b> has used 100 % CPU for 5 minutes"),
                                              QStringLiteral("Process 42."), QStringLiteral("recorded")});
    ASSERT_EQ(tab.record()->topLevelItemCount(), 2);
    // `isHidden()` tells the list's own state, so it can turn false although the tab itself is
    // never shown.
    EXPECT_FALSE(tab.record()->isHidden());
    EXPECT_TRUE(tab.record()->topLevelItem(0)->text(1).contains(QStringLiteral("<b>spin</b> has used 100 % CPU")));
    EXPECT_TRUE(tab.record()->topLevelItem(1)->text(1).contains(QStringLiteral("The startup disk is almost full")));
}

} // namespace
} // namespace quarno
