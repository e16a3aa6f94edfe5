/*
 * Resolves where the history file lives, parses span texts into seconds, and prints stored rows as
 * CSV. The writer takes its header and its fields from the same walk over the metric indices, so
 * columns and values stay aligned. Nothing here holds state; the output goes straight to the
 * caller's stream.
 */
#include "QuarnoTirelStore/TirelHistoryExport.h"

#include <pwd.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace quarno::TirelHistoryExport {

namespace {

// Decimals written per metric: shares and levels with two, byte figures whole.
int decimalsOf(TirelMetric metric) {
    switch (metric) {
    case TirelMetric::cpu:
    case TirelMetric::cpuUser:
    case TirelMetric::cpuSystem:
    case TirelMetric::memoryPressure:
    case TirelMetric::batteryCharge:
    case TirelMetric::thermalState:
        return 2;
    default:
        return 0;
    }
}

void number(std::ostream& out, const std::optional<double>& value, int decimals) {
    // An absent or non-finite value writes nothing, so the field between its commas stays empty
    // instead of reading as zero.
    if (!value || !std::isfinite(*value)) return;
    char text[64];
    const double shown = *value == 0 ? 0.0 : *value; // no "-0.00"
    const auto result = std::to_chars(text, text + sizeof text, shown, std::chars_format::fixed, decimals);
    // A number too long for the buffer makes to_chars report an error, and the field is then left
    // empty rather than cut short.
    if (result.ec == std::errc()) out.write(text, result.ptr - text);
}

// Quoted, with quotes doubled; a leading sign that a spreadsheet would run as a formula
// is defused.
void quoted(std::ostream& out, std::string_view text) {
    out << '"';
    if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@')) out << '\'';
    for (const char c : text) {
        if (c == '"') out << '"';
        // Line breaks become spaces so that one row stays on one line.
        out << (c == '\n' || c == '\r' ? ' ' : c);
    }
    out << '"';
}

} // namespace

std::string defaultPath() {
    std::string base;
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/') {
        base = state;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/') {
            // Without an absolute HOME the password database decides, and the root directory is
            // the last resort.
            const passwd* entry = ::getpwuid(::getuid());
            home = entry ? entry->pw_dir : "/";
        }
        base = std::string(home) + "/.local/state";
    }
    return base + "/quarno-tirel/history.sqlite3";
}

std::optional<std::int64_t> duration(std::string_view text) {
    if (text.size() < 2) return std::nullopt;
    std::int64_t unit = 0;
    switch (text.back()) {
    case 'm':
        unit = 60;
        break;
    case 'h':
        unit = 3600;
        break;
    case 'd':
        unit = 86'400;
        break;
    default:
        return std::nullopt;
    }
    const auto digits = text.substr(0, text.size() - 1);
    std::int64_t count = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    // from_chars stops at the first character that is no digit, so the end check turns away
    // "1.5h"; the count check turns away "0m" and negative numbers.
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size() || count < 1) return std::nullopt;
    // Dividing the limit instead of multiplying the count avoids overflow: 366 days are 31,622,400
    // seconds, so at most 527,040 minutes, 8,784 hours or 366 days pass.
    if (count > 366 * 86'400 / unit) return std::nullopt;
    return count * unit;
}

std::string isoTime(std::int64_t seconds) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&time, &local);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    const long offset = local.tm_gmtoff;
    // The sign is printed separately, so the minutes come from the absolute offset: -12,600
    // seconds give 210 minutes and "-03:30".
    const long minutes = std::labs(offset) / 60;
    char zone[40];
    std::snprintf(zone, sizeof zone, "%c%02ld:%02ld", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return std::string(text) + zone;
}

void writeCSV(std::ostream& out, const std::vector<TirelHistoryRow>& rows) {
    out << "time,minutes,samples";
    for (std::size_t index = 0; index < tirelMetricCount; ++index) {
        const auto stem = tirelMetricStem(static_cast<TirelMetric>(index));
        out << ',' << stem << "_avg," << stem << "_max";
    }
    out << ",memory_total,power_source\n";
    for (const TirelHistoryRow& row : rows) {
        // The span is stored in seconds, so a folded row of 900 prints 15.
        out << isoTime(row.start) << ',' << row.span / 60 << ',' << row.samples;
        for (std::size_t index = 0; index < tirelMetricCount; ++index) {
            const int decimals = decimalsOf(static_cast<TirelMetric>(index));
            out << ',';
            number(out, row.readings[index].average, decimals);
            out << ',';
            number(out, row.readings[index].maximum, decimals);
        }
        out << ',' << row.memoryTotal << ',';
        quoted(out, row.powerSource);
        out << '\n';
    }
}

} // namespace quarno::TirelHistoryExport
