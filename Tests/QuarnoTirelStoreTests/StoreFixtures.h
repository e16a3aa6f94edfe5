#pragma once

#include "QuarnoFoundation/Clock.h"
#include "QuarnoTirelStore/TirelHistoryRow.h"

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <string>

namespace quarno::testing {

// A folder of its own for each test's history file.
class HistoryFolder {
public:
    HistoryFolder() {
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("quarno-history-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    ~HistoryFolder() { std::filesystem::remove_all(root_); }
    HistoryFolder(const HistoryFolder&) = delete;
    HistoryFolder& operator=(const HistoryFolder&) = delete;

    std::string file() const { return (root_ / "state" / "history.sqlite3").string(); }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

// Time the test sets by hand.
class ScriptedClock final : public Clock {
public:
    double uptime() const override { return boot; }
    double monotonic() const override { return boot; }
    std::chrono::system_clock::time_point now() const override { return wall; }

    double boot = 1000;
    std::chrono::system_clock::time_point wall =
        std::chrono::system_clock::time_point(std::chrono::seconds(1'798'700'000));
};

// A minute row of one session with the CPU reading `cpu`, its boot stamps following the wall clock.
inline TirelHistoryRow minuteRow(std::int64_t start, double cpu, std::int64_t session = 1, double bootOffset = 0) {
    TirelHistoryRow row;
    row.start = start;
    row.span = TirelHistoryRow::minute;
    row.session = row.sessionLast = session;
    row.bootFirst = static_cast<double>(start) + bootOffset;
    row.bootLast = static_cast<double>(start) + 58 + bootOffset;
    row.samples = 30;
    row[TirelMetric::cpu] = {cpu, cpu + 10};
    row.memoryTotal = 16ull << 30;
    row.powerSource = "AC Power";
    return row;
}

inline constexpr std::int64_t dayStart = 1'798'675'200; // a midnight, UTC

} // namespace quarno::testing
