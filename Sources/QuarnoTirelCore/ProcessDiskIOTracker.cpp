#include "QuarnoTirelCore/ProcessDiskIOTracker.h"

#include "QuarnoTirelCore/ValidInterval.h"

namespace quarno {

std::unordered_map<std::int32_t, ProcessDiskIOTracker::Rates> ProcessDiskIOTracker::observe(
    const std::vector<ProcessDiskIOCounter>& counters, std::optional<double> elapsed) {
    std::unordered_map<std::int32_t, ProcessDiskIOCounter> next;
    next.reserve(counters.size());
    for (const ProcessDiskIOCounter& counter : counters) next.try_emplace(counter.pid, counter);

    std::unordered_map<std::int32_t, Rates> rates;
    if (isValidInterval(elapsed)) {
        for (const auto& [pid, counter] : next) {
            auto before = previous_.find(pid);
            if (before == previous_.end() || before->second.start != counter.start ||
                counter.read < before->second.read || counter.written < before->second.written)
                continue;
            rates.emplace(pid, Rates{static_cast<double>(counter.read - before->second.read) / *elapsed,
                                     static_cast<double>(counter.written - before->second.written) / *elapsed});
        }
    }
    previous_ = std::move(next);
    return rates;
}

} // namespace quarno
