#pragma once

#include "QuarnoTirelCore/TirelAlert.h"
#include "QuarnoTirelCore/TirelAlertSettings.h"
#include "QuarnoTirelCore/TirelSnapshot.h"

#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace quarno {

// The alert rules over the snapshots the sampler takes anyway: no readings of its own.
// A rule fires once its condition has held for the rule's whole duration, then stays
// quiet until the condition has been clear for as long again, and fires at most once per
// `repeatLimit` for the same rule and process. A process is its pid and start stamp, so a
// later process with a reused pid is a new culprit. Pure computation over the samples and
// a monotonic time in seconds; one thread.
class TirelAlertEngine {
public:
    static constexpr double repeatLimit = 30 * 60;
    // A longer pause between two samples (the machine slept) starts every hold and every
    // clear period anew: nothing is known about the time in between.
    static constexpr double longestGap = 30;
    // Sampling jitter: a hold that is this much short of its duration counts as complete.
    static constexpr double slack = 0.5;

    std::vector<TirelAlert> observe(const TirelSnapshot& snapshot, double now, const TirelAlertSettings& settings);
    void reset();

    // Conditions and processes followed, for tests of the engine's memory.
    std::size_t followed() const { return trackers_.size() + growth_.size() + lastFired_.size(); }

private:
    struct Subject {
        TirelAlertRule rule;
        std::int32_t pid;
        std::uint64_t start;
        friend auto operator<=>(const Subject&, const Subject&) = default;
    };
    struct Key {
        Subject subject;
        bool grew;
        friend auto operator<=>(const Key&, const Key&) = default;
    };
    struct Tracker {
        std::optional<double> heldSince;
        std::optional<double> clearSince;
        bool latched = false;
        double sum = 0;
        std::uint64_t count = 0;
        std::uint64_t round = 0;
    };
    struct ProcessKey {
        std::int32_t pid;
        std::uint64_t start;
        friend bool operator==(const ProcessKey&, const ProcessKey&) = default;
    };
    struct ProcessKeyHash {
        std::size_t operator()(const ProcessKey& key) const noexcept;
    };
    // A few resident sizes of the growth window, oldest first.
    struct Growth {
        std::vector<std::pair<double, std::uint64_t>> points;
        std::uint64_t round = 0;
    };
    struct Hold {
        double hold;
        double clear;
    };

    // Advances one condition; true when it fires now.
    bool step(const Key& key, bool holds, double value, Hold times, double now);
    // A rule about the whole machine; true when it fires now.
    bool machineRule(TirelAlertRule rule, bool enabled, bool holds, Hold times, double value, double now);
    void processRules(const TirelSnapshot& snapshot, double now, const TirelAlertSettings& settings,
                      std::vector<TirelAlert>& fired);
    std::optional<std::uint64_t> growth(const ProcessSample& process, double now, double window);
    void forget(TirelAlertRule rule);
    void sweep(double now);
    TirelAlert firing(const Key& key, const TirelSnapshot& snapshot, double now) const;

    std::map<Key, Tracker> trackers_;
    std::map<Subject, double> lastFired_;
    std::unordered_map<ProcessKey, Growth, ProcessKeyHash> growth_;
    std::optional<double> last_;
    std::uint64_t round_ = 0;
};

} // namespace quarno
