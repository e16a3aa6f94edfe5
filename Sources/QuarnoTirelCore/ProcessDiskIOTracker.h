#pragma once

#include "QuarnoTirelCore/ProcessDiskIOCounter.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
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

    // Rates by pid; empty when elapsed is absent. For a repeated pid the first counter
    // counts, in the result and in the new baseline, which is replaced on every call.
    std::unordered_map<std::int32_t, Rates> observe(const std::vector<ProcessDiskIOCounter>& counters,
                                                    std::optional<double> elapsed);

private:
    std::unordered_map<std::int32_t, ProcessDiskIOCounter> previous_;
};

} // namespace quarno
