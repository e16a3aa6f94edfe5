#pragma once

#include "QuarnoTirelCore/NetworkCounters.h"
#include "QuarnoTirelCore/ProcessNetworkCounter.h"
#include "QuarnoTirelCore/ProcessNetworkSample.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace quarno {

// Turns successive per-process traffic readings into rates. Only processes whose start
// stamp the caller confirmed take part; a process gets a rate when the previous reading
// saw it with the same start, the interval is valid and neither counter went down.
class ProcessNetworkTracker {
public:
    struct Baseline {
        std::uint64_t start = 0;
        NetworkCounters counters;
    };

    // `starts`: pid → confirmed start stamp; `now`: uptime seconds. Absent on the first
    // call and when the interval is not valid; else the rates, largest total first. The
    // baseline is replaced on every call. For a repeated pid the last row counts.
    std::optional<std::vector<ProcessNetworkSample>> observe(const std::vector<ProcessNetworkCounter>& counters,
                                                             const std::map<std::int32_t, std::uint64_t>& starts,
                                                             double now);

    const std::map<std::int32_t, Baseline>& previous() const { return previous_; }
    std::optional<double> time() const { return time_; }

private:
    std::map<std::int32_t, Baseline> previous_;
    std::optional<double> time_;
};

} // namespace quarno
