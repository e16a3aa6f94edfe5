#pragma once

#include "QuarnoTirelCore/TirelSnapshot.h"
#include "QuarnoTirelStore/TirelHistoryRow.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace quarno {

// Turns the sampler's snapshots into one row per wall-clock minute: every reading as its
// average and maximum over the minute, and the minute's top processes. A snapshot of
// another minute than the one being gathered closes that minute.
class TirelMinuteAggregator {
public:
    explicit TirelMinuteAggregator(std::int64_t session) : session_(session) {}

    // `boot`: boot-clock seconds (suspend counted) when the snapshot arrived. Returns the
    // minute this snapshot closed, if any.
    std::optional<TirelHistoryRow> add(const TirelSnapshot& snapshot, double boot);
    // The minute gathered so far, which the next snapshot has not closed yet.
    std::optional<TirelHistoryRow> finish();

private:
    struct Sum {
        double total = 0;
        int count = 0;
        std::optional<double> maximum;
        void add(std::optional<double> value);
        TirelReading reading() const;
    };
    struct ProcessSum {
        std::string name;
        std::array<double, tirelTopKindCount> figures{};
    };

    void begin(std::int64_t start, double boot);

    std::int64_t session_;
    std::optional<std::int64_t> start_;
    std::optional<double> previousBoot_;
    double bootFirst_ = 0;
    double bootLast_ = 0;
    int samples_ = 0;
    std::array<Sum, tirelMetricCount> sums_{};
    std::uint64_t memoryTotal_ = 0;
    std::string powerSource_;
    std::map<std::uint64_t, Sum> gpus_;
    std::map<std::uint64_t, std::pair<Sum, Sum>> disks_;
    std::map<std::pair<std::int32_t, std::uint64_t>, ProcessSum> processes_;
};

} // namespace quarno
