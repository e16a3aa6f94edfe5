#pragma once

#include "QuarnoTirelCore/TirelSnapshot.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The pure rules behind the detail sections: rankings, scales and texts.
namespace quarno::TirelSectionRules {

using Snapshot = std::optional<TirelSnapshot>;

// "<d>d <h>h <m>m" from whole minutes of the seconds; "—" when absent or not a finite,
// non-negative number.
QString uptime(std::optional<double> seconds);
// "<h>h <m>m"; a negative count reads as 0.
QString duration(int minutes);
// min(used, total) as a whole percentage of total; "—" when either is absent or total is 0.
QString capacityPercent(std::optional<std::uint64_t> used, std::optional<std::uint64_t> total);
// total − min(free, total).
std::uint64_t usedOf(std::uint64_t total, std::uint64_t free);
// What used and available add up to: the base of a used share, as df counts it (blocks
// reserved for root are neither).
std::uint64_t usableOf(std::uint64_t used, std::uint64_t available);

// Stable rankings, largest first: by CPU (a missing reading counts as −1) or by resident
// memory; `sortBy` "cpu" picks CPU, anything else memory. Cut to `limit`.
std::vector<ProcessSample> byCpu(const std::vector<ProcessSample>& processes, std::size_t limit);
std::vector<ProcessSample> byMemory(const std::vector<ProcessSample>& processes, std::size_t limit);
std::vector<ProcessSample> ranked(const Snapshot& snapshot, const QString& sortBy, std::size_t limit);
// The bars' scales: at least 100 % and at least one byte.
double cpuScale(const std::vector<ProcessSample>& processes);
double memoryScale(const std::vector<ProcessSample>& processes);

// Processes with a disk rate, stable by read + write (missing as 0), the first five.
std::vector<ProcessSample> diskTraffic(const Snapshot& snapshot);
// The largest single read or write rate among them, at least 1.
double diskScale(const std::vector<ProcessSample>& processes);

// The first five of the snapshot's per-process traffic, in the order given.
std::vector<ProcessNetworkSample> traffic(const Snapshot& snapshot);
double trafficScale(const std::vector<ProcessNetworkSample>& processes);
// What stands in for an empty traffic list.
QString trafficEmptyText(const Snapshot& snapshot);

// Counted interfaces and interfaces with an address, each once, by character code.
std::vector<std::string> addressInterfaces(const Snapshot& snapshot);

// "<rssi − noise> dB", "—" unless both are present.
QString signalNoise(std::optional<int> rssi, std::optional<int> noise);
// "%.0f Mbps", "—" when absent.
QString transmit(std::optional<double> mbps);
// The channel number, "Unavailable" when absent.
QString channel(std::optional<int> channel);

struct Estimate {
    QString title;
    QString value;
};
// Time to full before time to empty; "Time estimate" "Unavailable" without either.
Estimate batteryEstimate(const BatterySample& battery);
// "On", "Off" or "Unavailable".
QString lowPowerMode(const Snapshot& snapshot);

// "ddd, MMM d · HH:mm" in the zone, with the default locale's day and month names.
QString clockText(const QDateTime& date, const QTimeZone& zone);
// "Local · <label>" for the machine's zone.
QString localClockTitle(const QByteArray& zoneId);

// "<name> · PID <pid>", the hover help of a process name.
QString processHelp(const std::string& name, std::int32_t pid);

} // namespace quarno::TirelSectionRules
