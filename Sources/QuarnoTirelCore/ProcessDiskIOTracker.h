#pragma once

#include "QuarnoTirelCore/ProcessDiskIOCounter.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace quarno {

// Turns successive per-process disk byte counters into rates. A process gets rates only
// when the previous call saw the same pid with the same start stamp, the interval is valid
// and neither counter went down.
class ProcessDiskIOTracker {
public:
    struct Rates {
        double read = 0; // bytes per second
        double written = 0;

        friend bool operator==(const Rates&, const Rates&) = default;
    };

    // Each counter's rates, in the order of `counters`; none at all when elapsed is
    // absent. For a repeated pid the first counter counts, in the result and in the new
    // baseline, which is replaced on every call. No allocation per process: the baseline
    // is kept sorted by pid, as the process listing mostly comes already.
    std::vector<std::optional<Rates>> observe(const std::vector<ProcessDiskIOCounter>& counters,
                                              std::optional<double> elapsed);

private:
    std::vector<ProcessDiskIOCounter> previous_; // ascending by pid, each pid once
    std::vector<ProcessDiskIOCounter> next_;
};

} // namespace quarno
