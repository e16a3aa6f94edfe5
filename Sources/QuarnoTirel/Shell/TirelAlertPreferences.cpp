/*
 * Describes the stored alert settings as three tables, of on/off switches, numbers and levels, and
 * turns what the store holds into the struct the alert rules run on. A table row ties a key to its
 * default, its limits or choices, and the member it fills. read() walks the tables and hands each
 * row to enabled(), number() or level(), which fall back to the row's default. A further setting
 * of one of these kinds therefore needs a row here and no change in read().
 */
#include "QuarnoTirel/Shell/TirelAlertPreferences.h"

#include "QuarnoPlatform/SettingsStore.h"

#include <cmath>

namespace quarno {

namespace {

using Rule = TirelAlertRule;
using Role = TirelAlertPreferences::Role;
using Settings = TirelAlertSettings;

// Builds a setter for a duration that is stored in minutes but used in seconds: 5 in
// tirelAlertCPUMinutes becomes 300 in cpuSeconds. The member pointer is captured by value, so the
// setter stays valid after this call.
auto seconds(double Settings::*field) {
    return [field](Settings& s, double minutes) { s.*field = minutes * 60; };
}

// Rounds to a whole number of bytes before the cast, so a fractional amount such as 1.5 gigabytes
// gives exactly 1500000000. The cast to unsigned needs an amount of zero or more, which the
// minimum of 1 in the rows using it ensures.
auto bytes(std::uint64_t Settings::*field, double unit) {
    return [field, unit](Settings& s, double amount) {
        s.*field = static_cast<std::uint64_t>(std::llround(amount * unit));
    };
}

} // namespace

const std::vector<TirelAlertPreferences::Switch>& TirelAlertPreferences::switches() {
    static const std::vector<Switch> list = {
        {Rule::processCPU, QStringLiteral("tirelAlertCPU"), true, &Settings::processCPU},
        {Rule::memoryPressure, QStringLiteral("tirelAlertPressure"), true, &Settings::memoryPressure},
        {Rule::startupDisk, QStringLiteral("tirelAlertDisk"), true, &Settings::startupDisk},
        {Rule::thermal, QStringLiteral("tirelAlertThermal"), false, &Settings::thermal},
        {Rule::processMemory, QStringLiteral("tirelAlertMemory"), false, &Settings::processMemory},
        {Rule::battery, QStringLiteral("tirelAlertBattery"), false, &Settings::battery},
    };
    return list;
}

const std::vector<TirelAlertPreferences::Number>& TirelAlertPreferences::numbers() {
    // The disk amount counts in decimal gigabytes and the memory amounts in gibibytes, the same
    // split that the alert texts use when they format sizes.
    constexpr double gigabyte = 1e9;
    constexpr auto gibibyte = static_cast<double>(Settings::gibibyte);
    // Default, minimum and maximum are in the unit of the stored setting, before the setter
    // converts them. The battery duration is the one row that accepts 0, and it is also the
    // default there.
    static const std::vector<Number> list = {
        {Rule::processCPU, Role::threshold, QStringLiteral("tirelAlertCPUPercent"), 90, 10, 6400,
         [](Settings& s, double v) { s.cpuPercent = v; }},
        {Rule::processCPU, Role::duration, QStringLiteral("tirelAlertCPUMinutes"), 5, 1, 120,
         seconds(&Settings::cpuSeconds)},
        {Rule::memoryPressure, Role::duration, QStringLiteral("tirelAlertPressureMinutes"), 1, 1, 120,
         seconds(&Settings::pressureSeconds)},
        {Rule::startupDisk, Role::threshold, QStringLiteral("tirelAlertDiskPercent"), 10, 1, 50,
         [](Settings& s, double v) { s.diskFreePercent = v; }},
        {Rule::startupDisk, Role::extra, QStringLiteral("tirelAlertDiskGB"), 5, 1, 1000,
         bytes(&Settings::diskFreeBytes, gigabyte)},
        {Rule::startupDisk, Role::duration, QStringLiteral("tirelAlertDiskMinutes"), 1, 1, 120,
         seconds(&Settings::diskSeconds)},
        {Rule::thermal, Role::duration, QStringLiteral("tirelAlertThermalMinutes"), 1, 1, 120,
         seconds(&Settings::thermalSeconds)},
        {Rule::processMemory, Role::threshold, QStringLiteral("tirelAlertMemoryGiB"), 4, 1, 1024,
         bytes(&Settings::residentBytes, gibibyte)},
        {Rule::processMemory, Role::extra, QStringLiteral("tirelAlertMemoryGrowthGiB"), 1, 1, 64,
         bytes(&Settings::growthBytes, gibibyte)},
        {Rule::processMemory, Role::duration, QStringLiteral("tirelAlertMemoryGrowthMinutes"), 10, 1, 120,
         seconds(&Settings::growthSeconds)},
        {Rule::battery, Role::threshold, QStringLiteral("tirelAlertBatteryPercent"), 15, 1, 90,
         [](Settings& s, double v) { s.batteryPercent = v; }},
        {Rule::battery, Role::duration, QStringLiteral("tirelAlertBatteryMinutes"), 0, 0, 60,
         seconds(&Settings::batterySeconds)},
    };
    return list;
}

const std::vector<TirelAlertPreferences::Level>& TirelAlertPreferences::levels() {
    // The choices are the exact strings kept in the store and copied into the settings, so
    // rewording one makes values stored earlier read as the default.
    static const std::vector<Level> list = {
        {Rule::memoryPressure,
         QStringLiteral("tirelAlertPressureLevel"),
         {QStringLiteral("Warning"), QStringLiteral("Critical")},
         &Settings::pressureLevel},
        {Rule::thermal,
         QStringLiteral("tirelAlertThermalLevel"),
         {QStringLiteral("Serious"), QStringLiteral("Critical")},
         &Settings::thermalLevel},
    };
    return list;
}

bool TirelAlertPreferences::enabled(const SettingsStore& settings, const Switch& item) {
    return settings.boolValue(item.key).value_or(item.fallback);
}

double TirelAlertPreferences::number(const SettingsStore& settings, const Number& item) {
    const auto value = settings.numberValue(item.key);
    // Both limits are allowed values. A number beyond them is replaced, not clamped: 6400 for
    // tirelAlertCPUPercent is kept, while 6401 reads as the default 90.
    if (!value || *value < item.minimum || *value > item.maximum) return item.fallback;
    return *value;
}

QString TirelAlertPreferences::level(const SettingsStore& settings, const Level& item) {
    const auto value = settings.stringValue(item.key);
    // The comparison is case-sensitive, so a stored "critical" reads as the first choice. front()
    // requires that no row has an empty list of choices.
    return value && item.choices.contains(*value) ? *value : item.choices.front();
}

// Each row writes a member of its own, so the order of the loops and rows doesn't matter. A member
// without a row keeps the value TirelAlertSettings starts with.
TirelAlertSettings TirelAlertPreferences::read(const SettingsStore& settings) {
    TirelAlertSettings result;
    for (const auto& item : switches()) result.*item.field = enabled(settings, item);
    for (const auto& item : numbers()) item.apply(result, number(settings, item));
    for (const auto& item : levels()) result.*item.field = level(settings, item).toStdString();
    return result;
}

} // namespace quarno
