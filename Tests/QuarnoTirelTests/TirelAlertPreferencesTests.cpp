/*
 * Writes raw values under the alert keys of a temporary store and checks what the preferences
 * reader makes of them. A missing, mistyped or out-of-range value falls back to the default, and
 * accepted ones are converted to the units the alert rules use. Each table row gets a fresh store,
 * so no value leaks into the next.
 */
#include "QuarnoTirel/Shell/TirelAlertPreferences.h"
#include "ShellFakes.h"

#include <gtest/gtest.h>

#include <limits>

namespace quarno {
namespace {

TEST(TirelAlertPreferences, NothingStoredReadsAsTheRulesDefaults) {
    test::TemporarySettings settings;
    EXPECT_EQ(TirelAlertPreferences::read(settings.store), TirelAlertSettings{});
}

TEST(TirelAlertPreferences, StoredValuesOutsideTheirRangeOrOfTheWrongTypeReadAsTheDefault) {
    struct Case {
        const char* key;
        QVariant stored;
        // True when the stored value changes the result, so these rows need a value other than the
        // default.
        bool kept;
    };
    const Case cases[] = {
        {"tirelAlertCPUPercent", 150, true},
        {"tirelAlertCPUPercent", 5, false},
        {"tirelAlertCPUPercent", QStringLiteral("150"), false},
        {"tirelAlertCPUPercent", std::numeric_limits<double>::infinity(), false},
        {"tirelAlertCPUPercent", true, false},
        {"tirelAlertCPUMinutes", 0, false},
        {"tirelAlertCPUMinutes", 121, false},
        {"tirelAlertCPUMinutes", 2.5, true},
        {"tirelAlertDiskGB", 20, true},
        {"tirelAlertDiskGB", -3, false},
        {"tirelAlertBatteryMinutes", 3, true},
        {"tirelAlertBatteryMinutes", -1, false},
        {"tirelAlertPressureLevel", QStringLiteral("Critical"), true},
        {"tirelAlertPressureLevel", QStringLiteral("critical"), false},
        {"tirelAlertPressureLevel", 2, false},
        {"tirelAlertThermalLevel", QStringLiteral("Warning"), false},
        {"tirelAlertCPU", false, true},
        {"tirelAlertCPU", 0, true},
        {"tirelAlertCPU", QStringLiteral("no"), false},
        {"tirelAlertBattery", 2, false},
    };
    for (const auto& c : cases) {
        test::TemporarySettings settings;
        settings.store.setValue(QString::fromUtf8(c.key), c.stored);
        // Compares the whole struct with the defaults. A 0 for `tirelAlertCPU` switches off a rule
        // that is on by default and so counts as kept, while a 2 for `tirelAlertBattery` is not
        // taken as a switch and changes nothing.
        const bool kept = TirelAlertPreferences::read(settings.store) != TirelAlertSettings{};
        EXPECT_EQ(kept, c.kept) << c.key << " = " << c.stored.toString().toStdString();
    }
}

TEST(TirelAlertPreferences, UnitsBecomeSecondsAndBytes) {
    test::TemporarySettings settings;
    settings.store.setValue(QStringLiteral("tirelAlertCPUMinutes"), 2);
    settings.store.setValue(QStringLiteral("tirelAlertDiskGB"), 20);
    settings.store.setValue(QStringLiteral("tirelAlertMemoryGiB"), 8);
    settings.store.setValue(QStringLiteral("tirelAlertThermal"), true);
    const auto read = TirelAlertPreferences::read(settings.store);
    EXPECT_EQ(read.cpuSeconds, 120);
    // Disk space counts in decimal gigabytes, 20 times 10^9 bytes, whereas memory uses the
    // `gibibyte` constant.
    EXPECT_EQ(read.diskFreeBytes, 20'000'000'000u);
    EXPECT_EQ(read.residentBytes, 8 * TirelAlertSettings::gibibyte);
    EXPECT_TRUE(read.thermal);
}

} // namespace
} // namespace quarno
