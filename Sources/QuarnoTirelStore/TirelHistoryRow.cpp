/*
 * Holds the arithmetic on stored rows: deciding whether two rows join, merging several into one,
 * and thinning a list for display. Thinning collects neighbouring rows while they are continuous
 * and passes each group to the merge, which keeps weighted sums per metric, GPU and disk and ranks
 * processes anew. The name tables at the top translate between level numbers and texts and give
 * the metrics their column stems.
 */
#include "QuarnoTirelStore/TirelHistoryRow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace quarno {

namespace {

// Looked up by enum value, so a new metric needs its stem at the same position and a higher
// tirelMetricCount.
constexpr std::array<std::string_view, tirelMetricCount> stems{
    "cpu",       "cpu_user",  "cpu_system", "memory_used",    "memory_pressure", "swap_used",     "receive_rate",
    "send_rate", "disk_read", "disk_write", "battery_charge", "thermal_state",   "root_available"};

// The position in the table is the level number, so reordering the names would change the meaning
// of stored levels.
constexpr std::array<std::string_view, 3> pressureNames{"Normal", "Warning", "Critical"};
constexpr std::array<std::string_view, 4> thermalNames{"Nominal", "Fair", "Serious", "Critical"};

// Sums behind a weighted average and the largest maximum.
struct ReadingSum {
    double weighted = 0;
    double weight = 0;
    std::optional<double> maximum;

    // Weighting by samples keeps a short row from counting as much as a full one: 0.20 over 30
    // samples and 0.50 over 10 give (6 + 5) / 40 = 0.275. A reading without an average adds no
    // weight, but its maximum still counts.
    void add(const TirelReading& reading, double samples) {
        if (reading.average) {
            weighted += *reading.average * samples;
            weight += samples;
        }
        if (reading.maximum && (!maximum || *reading.maximum > *maximum)) maximum = reading.maximum;
    }
    TirelReading reading() const {
        TirelReading result;
        // With no weight the average stays absent, which also avoids dividing by zero.
        if (weight > 0) result.average = weighted / weight;
        result.maximum = maximum;
        return result;
    }
};

template <std::size_t N>
std::optional<double> level(std::string_view text, const std::array<std::string_view, N>& names) {
    for (std::size_t index = 0; index < N; ++index)
        if (names[index] == text) return static_cast<double>(index);
    // Only an exact match has a level; other text counts as no reading.
    return std::nullopt;
}

template <std::size_t N>
std::string levelText(std::optional<double> value, const std::array<std::string_view, N>& names) {
    if (!value || !std::isfinite(*value) || *value < 0) return "Unavailable";
    // Rounds to the nearest level and caps at the last name before the conversion to an index: for
    // pressure, 1.4 gives Warning and 7 gives Critical.
    const auto index = static_cast<std::size_t>(std::min(std::round(*value), static_cast<double>(N - 1)));
    return std::string(names[index]);
}

} // namespace

std::string_view tirelMetricStem(TirelMetric metric) { return stems[static_cast<std::size_t>(metric)]; }

namespace TirelHistoryRows {

bool continuous(const TirelHistoryRow& earlier, const TirelHistoryRow& later) {
    if (later.start != earlier.start + earlier.span) return false;
    // A merged row can cover several sessions, so the earlier row's last session is the one that
    // has to match.
    if (later.session != earlier.sessionLast) return false;
    // Negative when the boot clock started over, which breaks the recording just as a long pause
    // does.
    const double pause = later.bootFirst - earlier.bootLast;
    return pause >= 0 && pause <= longestPause;
}

// The order of the rows matters: the first supplies the opening session and boot stamp, the last
// the closing ones, and later names and power sources replace earlier ones.
TirelHistoryRow combine(const std::vector<const TirelHistoryRow*>& rows, std::int64_t start, std::int32_t span) {
    TirelHistoryRow result;
    result.start = start;
    result.span = span;
    // Without rows the result carries just its start and span.
    if (rows.empty()) return result;
    result.session = rows.front()->session;
    result.bootFirst = rows.front()->bootFirst;
    result.sessionLast = rows.back()->sessionLast;
    result.bootLast = rows.back()->bootLast;

    std::array<ReadingSum, tirelMetricCount> sums{};
    std::map<std::uint64_t, ReadingSum> gpus;
    std::map<std::uint64_t, std::pair<ReadingSum, ReadingSum>> disks;
    // Keyed by pid and start stamp, so a reused pid stays another process.
    std::array<std::map<std::pair<std::int32_t, std::uint64_t>, TirelTopProcess>, tirelTopKindCount> top;

    for (const TirelHistoryRow* row : rows) {
        // A row that claims no samples still weighs one, so its readings are not lost; the sample
        // total adds the stored count unchanged.
        const double weight = std::max(row->samples, 1);
        result.samples += row->samples;
        for (std::size_t index = 0; index < tirelMetricCount; ++index) sums[index].add(row->readings[index], weight);
        result.memoryTotal = std::max(result.memoryTotal, row->memoryTotal);
        if (!row->powerSource.empty()) result.powerSource = row->powerSource;
        for (const auto& [id, reading] : row->gpus) gpus[id].add(reading, weight);
        for (const auto& [id, reading] : row->disks) {
            auto& sum = disks[id];
            sum.first.add(reading.read, weight);
            sum.second.add(reading.write, weight);
        }
        for (std::size_t kind = 0; kind < tirelTopKindCount; ++kind)
            for (const TirelTopProcess& process : row->top[kind]) {
                // The first sighting copies the whole entry; later ones are merged into it below.
                auto [entry, fresh] = top[kind].try_emplace({process.pid, process.start}, process);
                if (fresh) continue;
                entry->second.name = process.name;
                // Memory is a peak and the other figures are amounts: 200 and 150 merge to 200 for
                // memory, but to 350 for CPU, disk or traffic.
                if (kind == static_cast<std::size_t>(TirelTopKind::memory))
                    entry->second.figure = std::max(entry->second.figure, process.figure);
                else entry->second.figure += process.figure;
            }
    }
    for (std::size_t index = 0; index < tirelMetricCount; ++index) result.readings[index] = sums[index].reading();
    for (const auto& [id, sum] : gpus) result.gpus[id] = sum.reading();
    for (const auto& [id, sum] : disks) result.disks[id] = {sum.first.reading(), sum.second.reading()};
    for (std::size_t kind = 0; kind < tirelTopKindCount; ++kind) {
        auto& list = result.top[kind];
        for (const auto& [key, process] : top[kind]) list.push_back(process);
        // The list comes out of the map in order of pid and start stamp, and the stable sort keeps
        // that order among equal figures.
        std::stable_sort(list.begin(), list.end(),
                         [](const TirelTopProcess& a, const TirelTopProcess& b) { return a.figure > b.figure; });
        // The ranking covers only what the merged rows listed; use that a row had already left out
        // cannot be recovered here.
        if (list.size() > tirelTopProcessCount) list.resize(tirelTopProcessCount);
    }
    return result;
}

std::vector<TirelHistoryRow> thinned(const std::vector<TirelHistoryRow>& rows, std::size_t limit) {
    // Rounds up so that full groups stay within the limit: 1,440 rows at a limit of 400 give
    // groups of 4, hence 360 rows. Gaps split groups and can push the result above the limit. A
    // limit of zero merges every continuous stretch into one row.
    const std::size_t group = limit == 0 ? rows.size() : std::max<std::size_t>(1, (rows.size() + limit - 1) / limit);
    std::vector<TirelHistoryRow> result;
    // The inner maximum prevents a division by zero when both the list and the limit are zero.
    result.reserve(rows.size() / std::max<std::size_t>(group, 1) + 1);
    std::vector<const TirelHistoryRow*> pending;
    const auto flush = [&] {
        if (pending.empty()) return;
        const auto* last = pending.back();
        // The span reaches from the first start to the last end: four minute rows from 600 to 780
        // give 780 + 60 - 600 = 240.
        auto row = combine(pending, pending.front()->start,
                           static_cast<std::int32_t>(last->start + last->span - pending.front()->start));
        for (auto& list : row.top) list.clear();
        result.push_back(std::move(row));
        pending.clear();
    };
    for (const TirelHistoryRow& row : rows) {
        // The group is closed before the new row joins, so a row after a gap starts its own group.
        if (!pending.empty() && (pending.size() >= group || !continuous(*pending.back(), row))) flush();
        pending.push_back(&row);
    }
    // The last group has no following row to close it.
    flush();
    return result;
}

std::optional<double> pressureLevel(std::string_view pressure) { return level(pressure, pressureNames); }
std::optional<double> thermalLevel(std::string_view state) { return level(state, thermalNames); }
std::string pressureText(std::optional<double> value) { return levelText(value, pressureNames); }
std::string thermalText(std::optional<double> value) { return levelText(value, thermalNames); }

} // namespace TirelHistoryRows

} // namespace quarno
