/*
 * Turns snapshot data into short process lists, bar scales and display texts, without widgets or
 * stored state. An absent snapshot gives an empty list, and the scale functions take such a list,
 * so bars can be compared among just the processes in it. Scales start from a positive floor,
 * which keeps a division by them defined even for an empty list. Texts fall back to a dash or a
 * fixed phrase when a reading is missing.
 */
#include "QuarnoTirel/Sections/TirelSectionRules.h"

#include <QCoreApplication>

#include "QuarnoTirel/Views/TirelClockNames.h"
#include "QuarnoTirel/Views/TirelTexts.h"
#include "QuarnoTirelCore/ProcessRanking.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace quarno::TirelSectionRules {

namespace {

double orZero(std::optional<double> value) { return value.value_or(0); }

template <typename T>
std::vector<T> firstOf(std::vector<T> items, std::size_t limit) {
    // The size test matters: resize alone would pad a shorter list with default items.
    if (items.size() > limit) items.resize(limit);
    return items;
}

} // namespace

QString uptime(std::optional<double> seconds) {
    // Has to come before the cast below, since converting NaN or an infinity to an integer is
    // undefined.
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0) return TirelTexts::dash();
    // Far beyond any real uptime; keeps the conversion defined.
    const auto minutes = static_cast<long long>(std::min(*seconds, 1e15) / 60);
    // For example, 93784 seconds are 1563 whole minutes: 1563 / 1440 is 1 day, 1563 / 60 % 24 is 2
    // hours and 1563 % 60 is 3 minutes, so "1d 2h 3m".
    return QCoreApplication::translate("TirelSectionRules", "%1d %2h %3m", "days, hours and minutes of uptime")
        .arg(minutes / 1440)
        .arg(minutes / 60 % 24)
        .arg(minutes % 60);
}

QString duration(int minutes) {
    minutes = std::max(minutes, 0);
    // Hours are not carried into days: 1500 minutes read "25h 0m".
    return QCoreApplication::translate("TirelSectionRules", "%1h %2m", "hours and minutes")
        .arg(minutes / 60)
        .arg(minutes % 60);
}

QString capacityPercent(std::optional<std::uint64_t> used, std::optional<std::uint64_t> total) {
    if (!used || !total || *total == 0) return TirelTexts::dash();
    // The product is taken in double, as a large byte count times 100 could overflow 64 bits. With
    // 12 used of 10 the clamp gives 100, not 120.
    const double share = static_cast<double>(std::min(*used, *total)) * 100 / static_cast<double>(*total);
    return TirelTexts::percent0(share);
}

// The clamp keeps the unsigned subtraction from wrapping: a total of 10 with 12 free gives 0, not
// a huge number.
std::uint64_t usedOf(std::uint64_t total, std::uint64_t free) { return total - std::min(free, total); }

std::uint64_t usableOf(std::uint64_t used, std::uint64_t available) {
    constexpr auto most = std::numeric_limits<std::uint64_t>::max();
    // Checks the room left before adding, because the sum itself would wrap to a small number; a
    // result too large stays at the maximum.
    return available > most - used ? most : used + available;
}

std::vector<ProcessSample> byCpu(const std::vector<ProcessSample>& processes, std::size_t limit) {
    return ProcessRanking::top(processes, limit, [](const ProcessSample& a, const ProcessSample& b) {
        // Using -1 places a process without a reading below one that really measured 0 %.
        return a.cpu.value_or(-1) > b.cpu.value_or(-1);
    });
}

std::vector<ProcessSample> byMemory(const std::vector<ProcessSample>& processes, std::size_t limit) {
    return ProcessRanking::top(processes, limit,
                               [](const ProcessSample& a, const ProcessSample& b) { return a.memory > b.memory; });
}

std::vector<ProcessSample> ranked(const Snapshot& snapshot, const QString& sortBy, std::size_t limit) {
    if (!snapshot) return {};
    return sortBy == QLatin1String("cpu") ? byCpu(snapshot->processes, limit) : byMemory(snapshot->processes, limit);
}

double cpuScale(const std::vector<ProcessSample>& processes) {
    // The floor keeps light loads looking light: 3 % and 7 % are drawn against 100, while 40 % and
    // 250 % are drawn against 250.
    double scale = 100;
    for (const ProcessSample& p : processes)
        if (p.cpu && *p.cpu > scale) scale = *p.cpu;
    return scale;
}

double memoryScale(const std::vector<ProcessSample>& processes) {
    // Starting at 1 avoids a scale of 0 when the list is empty or its processes report no memory.
    double scale = 1;
    for (const ProcessSample& p : processes) scale = std::max(scale, static_cast<double>(p.memory));
    return scale;
}

// One rate is enough to be listed, and a present rate of 0 counts too, so an idle process with a
// reading can fill a place left by busier ones.
std::vector<ProcessSample> diskTraffic(const Snapshot& snapshot) {
    if (!snapshot) return {};
    std::vector<ProcessSample> active;
    for (const ProcessSample& p : snapshot->processes)
        if (p.diskReadBytesPerSecond || p.diskWriteBytesPerSecond) active.push_back(p);
    const auto total = [](const ProcessSample& p) {
        return orZero(p.diskReadBytesPerSecond) + orZero(p.diskWriteBytesPerSecond);
    };
    // A stable sort keeps processes with equal totals in snapshot order, which also decides who
    // makes the cut on a tie.
    std::stable_sort(active.begin(), active.end(),
                     [&](const ProcessSample& a, const ProcessSample& b) { return total(a) > total(b); });
    return firstOf(std::move(active), 5);
}

// Read and write are compared singly so both bars can share one scale: 300 read and 200 written
// give 300, not the 500 that diskTraffic ranks by.
double diskScale(const std::vector<ProcessSample>& processes) {
    double scale = 1;
    for (const ProcessSample& p : processes) {
        // A NaN never wins a comparison, so it cannot become the scale.
        if (orZero(p.diskReadBytesPerSecond) > scale) scale = orZero(p.diskReadBytesPerSecond);
        if (orZero(p.diskWriteBytesPerSecond) > scale) scale = orZero(p.diskWriteBytesPerSecond);
    }
    return scale;
}

std::vector<ProcessNetworkSample> traffic(const Snapshot& snapshot) {
    if (!snapshot || !snapshot->processNetwork) return {};
    // Nothing is sorted here, so which five appear depends on the order the snapshot holds.
    return firstOf(*snapshot->processNetwork, 5);
}

double trafficScale(const std::vector<ProcessNetworkSample>& processes) {
    double scale = 1;
    for (const ProcessNetworkSample& p : processes) {
        if (p.receiveRate > scale) scale = p.receiveRate;
        if (p.sendRate > scale) scale = p.sendRate;
    }
    return scale;
}

QString trafficEmptyText(const Snapshot& snapshot) {
    // A list that is present but empty means nothing was observed; an absent list or snapshot
    // means there was no sample to look at.
    if (snapshot && snapshot->processNetwork)
        return QCoreApplication::translate("TirelSectionRules", "No process traffic observed");
    return QCoreApplication::translate("TirelSectionRules", "Traffic samples unavailable");
}

std::vector<std::string> addressInterfaces(const Snapshot& snapshot) {
    if (!snapshot) return {};
    // The set removes duplicates and sorts in one go, so an interface that is both counted and
    // addressed appears once, and the order does not depend on how the snapshot lists them.
    std::set<std::string> names(snapshot->networkInterfaces.begin(), snapshot->networkInterfaces.end());
    for (const NetworkAddress& address : snapshot->networkAddresses) names.insert(address.interface);
    return {names.begin(), names.end()};
}

QString signalNoise(std::optional<int> rssi, std::optional<int> noise) {
    if (!rssi || !noise) return TirelTexts::dash();
    // Widened before subtracting, as two extreme ints could overflow. An rssi of -50 and a noise
    // of -90 give 40 dB.
    return QStringLiteral("%1 dB").arg(static_cast<long long>(*rssi) - *noise);
}

QString transmit(std::optional<double> mbps) {
    if (!mbps || !std::isfinite(*mbps)) return TirelTexts::dash();
    return TirelTexts::number("%.0f Mbps", *mbps);
}

QString channel(std::optional<int> channel) {
    return channel ? QString::number(*channel) : QCoreApplication::translate("TirelSectionRules", "Unavailable");
}

Estimate batteryEstimate(const BatterySample& battery) {
    if (battery.minutesToFull)
        return {QCoreApplication::translate("TirelSectionRules", "Estimated until full"),
                duration(*battery.minutesToFull)};
    if (battery.minutesToEmpty)
        return {QCoreApplication::translate("TirelSectionRules", "Estimated remaining"),
                duration(*battery.minutesToEmpty)};
    return {QCoreApplication::translate("TirelSectionRules", "Time estimate"),
            QCoreApplication::translate("TirelSectionRules", "Unavailable")};
}

QString lowPowerMode(const Snapshot& snapshot) {
    if (!snapshot || !snapshot->lowPowerMode) return QCoreApplication::translate("TirelSectionRules", "Unavailable");
    // The inner value has to be read with *, since the optional alone is also true for a mode that
    // is present and off.
    return *snapshot->lowPowerMode ? QCoreApplication::translate("TirelSectionRules", "On", "a mode is on")
                                   : QCoreApplication::translate("TirelSectionRules", "Off", "a mode is off");
}

QString clockText(const QDateTime& date, const QTimeZone& zone) {
    // The format itself goes through translation, so a language can reorder its parts; the zone
    // changes how the instant is written, not the instant.
    return QLocale().toString(date.toTimeZone(zone),
                              QCoreApplication::translate("TirelSectionRules", "ddd, MMM d · HH:mm",
                                                          "a date format of QLocale: weekday, month, day and time"));
}

QString localClockTitle(const QByteArray& zoneId) {
    return QCoreApplication::translate("TirelSectionRules", "Local · %1", "the local time zone")
        .arg(TirelClockNames::city(QString::fromUtf8(zoneId)));
}

QString processHelp(const std::string& name, std::int32_t pid) {
    // Both values go into one arg call, which replaces them in a single pass. With chained calls,
    // a process name containing "%2" would have the pid put into it.
    return QCoreApplication::translate("TirelSectionRules", "%1 · PID %2", "a process and its id")
        .arg(QString::fromStdString(name), QString::number(pid));
}

} // namespace quarno::TirelSectionRules
