#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarno {

// The machine readings a stored row keeps, each as an average and a maximum.
enum class TirelMetric {
    cpu,
    cpuUser,
    cpuSystem,
    memoryUsed,
    memoryPressure, // 0 Normal, 1 Warning, 2 Critical
    swapUsed,
    receiveRate,
    sendRate,
    diskRead,
    diskWrite,
    batteryCharge,
    thermalState, // 0 Nominal, 1 Fair, 2 Serious, 3 Critical
    rootAvailable,
};
inline constexpr std::size_t tirelMetricCount = 13;

// The column stem of each metric, in enum order: "<stem>_avg" and "<stem>_max".
std::string_view tirelMetricStem(TirelMetric metric);

// The process lists a row keeps, each ranked by its own figure.
enum class TirelTopKind {
    cpu,     // CPU seconds used in the row's span
    memory,  // the largest resident bytes seen
    disk,    // bytes read and written
    traffic, // bytes received and sent
};
inline constexpr std::size_t tirelTopKindCount = 4;
inline constexpr std::size_t tirelTopProcessCount = 5;

struct TirelReading {
    std::optional<double> average;
    std::optional<double> maximum;

    friend bool operator==(const TirelReading&, const TirelReading&) = default;
};

struct TirelTopProcess {
    std::int32_t pid = 0;
    std::uint64_t start = 0; // the process's start stamp (clock ticks after boot)
    std::string name;
    double figure = 0;

    friend bool operator==(const TirelTopProcess&, const TirelTopProcess&) = default;
};

struct TirelDiskReading {
    TirelReading read;
    TirelReading write;

    friend bool operator==(const TirelDiskReading&, const TirelDiskReading&) = default;
};

// One stored stretch of history: a minute, or fifteen minutes folded from older minutes.
// Rows are keyed by wall-clock time; the boot-clock stamps and the recording session tell
// whether two neighbouring rows form one continuous recording.
struct TirelHistoryRow {
    static constexpr std::int32_t minute = 60;
    static constexpr std::int32_t quarter = 900;

    std::int64_t start = 0; // seconds since 1970, a multiple of `span`
    std::int32_t span = minute;
    std::int64_t session = 0;     // the recording session of the first sample
    std::int64_t sessionLast = 0; // and of the last
    double bootFirst = 0;         // boot-clock seconds (suspend included) of the first sample
    double bootLast = 0;          // and of the last
    std::int32_t samples = 0;
    std::array<TirelReading, tirelMetricCount> readings{};
    std::uint64_t memoryTotal = 0;
    std::string powerSource; // the last sample's
    std::map<std::uint64_t, TirelReading> gpus;
    std::map<std::uint64_t, TirelDiskReading> disks;
    std::array<std::vector<TirelTopProcess>, tirelTopKindCount> top;

    TirelReading& operator[](TirelMetric metric) { return readings[static_cast<std::size_t>(metric)]; }
    const TirelReading& operator[](TirelMetric metric) const { return readings[static_cast<std::size_t>(metric)]; }
    std::vector<TirelTopProcess>& topOf(TirelTopKind kind) { return top[static_cast<std::size_t>(kind)]; }
    const std::vector<TirelTopProcess>& topOf(TirelTopKind kind) const { return top[static_cast<std::size_t>(kind)]; }

    friend bool operator==(const TirelHistoryRow&, const TirelHistoryRow&) = default;
};

namespace TirelHistoryRows {

// The longest wait between two samples of one continuous recording: the sampler's own
// reset rule.
inline constexpr double longestPause = 60;

// Whether `later` continues `earlier` without a gap: adjacent in wall time, the same
// recording session, and the boot clock moved on by no more than the pause the sampler
// bridges (a clock that jumped, a sleep or a reboot all break it).
bool continuous(const TirelHistoryRow& earlier, const TirelHistoryRow& later);

// One row standing for `rows` (oldest first, at least one): averages weighted by samples,
// the largest maximum, the top processes of all merged again by their figures. The result
// starts at `start` and spans `span` seconds.
TirelHistoryRow combine(const std::vector<const TirelHistoryRow*>& rows, std::int64_t start, std::int32_t span);

// At most about `limit` rows for a chart: consecutive continuous rows are merged in equal
// groups; a gap is never bridged. Top processes are not kept.
std::vector<TirelHistoryRow> thinned(const std::vector<TirelHistoryRow>& rows, std::size_t limit);

// The readings' level numbers and their texts.
std::optional<double> pressureLevel(std::string_view pressure);
std::optional<double> thermalLevel(std::string_view state);
std::string pressureText(std::optional<double> level);
std::string thermalText(std::optional<double> level);

} // namespace TirelHistoryRows

} // namespace quarno
