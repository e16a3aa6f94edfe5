/*
 * Condenses a snapshot into a single text line for people to read. snapshotLine appends its parts
 * from left to right, and the small formatters above it turn absent optionals into a dash, so a
 * missing reading never drops a column.
 */
#include "SnapshotLine.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <ctime>

namespace quarno {
namespace {

constexpr const char* dash = "—";

// Adding 0.0 turns a negative zero into a plain zero, which would otherwise print as "-0.0%".
std::string percent(const std::optional<double>& value) { return value ? fmt::format("{:.1f}%", *value + 0.0) : dash; }

std::string rate(const std::optional<double>& value) { return value ? binaryBytes(*value) + "/s" : dash; }

std::string count(std::size_t n, const char* one, const char* many) {
    return fmt::format("{} {}", n, n == 1 ? one : many);
}

std::string localTime(std::chrono::system_clock::time_point date) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(date);
    std::tm local{};
    localtime_r(&seconds, &local);
    return fmt::format("{:02}:{:02}:{:02}", local.tm_hour, local.tm_min, local.tm_sec);
}

} // namespace

std::string binaryBytes(double bytes) {
    // Values that are not finite print as "0 bytes". Negative values also end here and are not
    // scaled.
    if (!std::isfinite(bytes) || bytes < 1024) return fmt::format("{:.0f} bytes", std::isfinite(bytes) ? bytes : 0.0);
    static constexpr const char* units[] = {"KiB", "MiB", "GiB", "TiB", "PiB"};
    double value = bytes / 1024;
    std::size_t unit = 0;
    // The second condition stops at the last unit, so larger values stay in PiB. 1572864 bytes
    // start as 1536 KiB and take one step to "1.5 MiB".
    while (value >= 1024 && unit + 1 < std::size(units)) {
        value /= 1024;
        ++unit;
    }
    return fmt::format("{:.1f} {}", value, units[unit]);
}

std::string snapshotLine(const TirelSnapshot& s) {
    std::string line = localTime(s.date);
    line += fmt::format("  CPU {} (user {}, system {})", percent(s.cpu), percent(s.cpuUser), percent(s.cpuSystem));
    line += fmt::format("  memory {} / {}",
                        s.memoryUsed ? binaryBytes(static_cast<double>(*s.memoryUsed)) : std::string(dash),
                        binaryBytes(static_cast<double>(s.memoryTotal)));
    line += fmt::format("  net in {} out {}", rate(s.receiveRate), rate(s.sendRate));
    line += fmt::format("  {}", count(s.processes.size(), "process", "processes"));
    // A process without a CPU value ranks as -1, below an idle one at 0. If none has a value, the
    // first process is returned, hence the check of top->cpu below; an empty list returns end().
    const auto top = std::max_element(s.processes.begin(), s.processes.end(), [](const auto& a, const auto& b) {
        return a.cpu.value_or(-1) < b.cpu.value_or(-1);
    });
    if (top != s.processes.end() && top->cpu)
        line += fmt::format("  top {} ({}) {}", top->name, top->id, percent(top->cpu));
    else line += fmt::format("  top {}", dash);
    // Without a list, a sample time alone prints "baseline", and neither prints the dash.
    if (s.processNetwork) line += fmt::format("  traffic {}", count(s.processNetwork->size(), "process", "processes"));
    else line += fmt::format("  traffic {}", s.processNetworkSampledAt ? "baseline" : dash);
    return line;
}

} // namespace quarno
