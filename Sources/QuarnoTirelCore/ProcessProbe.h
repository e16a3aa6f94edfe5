#pragma once

#include "QuarnoTirelCore/Platform/TirelPlatform.h"
#include "QuarnoTirelCore/ProcessDiskIOTracker.h"
#include "QuarnoTirelCore/ProcessSample.h"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace quarno {

// Each process's CPU time (ns) and start stamp at the previous sample, by pid.
class ProcessBaselines {
public:
    struct Baseline {
        std::uint64_t cpuTime = 0;
        std::uint64_t start = 0;
    };

    const Baseline* find(std::int32_t pid) const;
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }
    // Each process's start stamp by pid, as the per-process traffic task carries them.
    std::map<std::int32_t, std::uint64_t> starts() const;
    // Pairs of pid and baseline, ascending by pid.
    const std::vector<std::pair<std::int32_t, Baseline>>& entries() const { return entries_; }

private:
    friend struct ProcessProbe;
    std::vector<std::pair<std::int32_t, Baseline>> entries_;
};

// The per-process sampler: one ProcessSample per readable process, in listing order.
struct ProcessProbe {
    // Replaces `previous` with this sample's baselines and feeds `diskTracker`. A failed
    // or empty listing empties both and gives no processes. `cpu` needs the same start
    // stamp as before and a valid interval; an unreadable process is left out entirely.
    static std::vector<ProcessSample> processSamples(TirelPlatform& platform, std::optional<double> elapsed,
                                                     ProcessBaselines& previous, ProcessDiskIOTracker& diskTracker);
};

} // namespace quarno
