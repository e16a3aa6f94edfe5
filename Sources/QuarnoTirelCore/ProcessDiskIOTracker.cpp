/*
 * Compares two sorted baselines to turn cumulative disk counters into rates. Each call builds
 * next_ from the new counters, looks up pids in both vectors by binary search, then swaps next_ in
 * for the following call. The result is either empty or matches the input index for index.
 */
#include "QuarnoTirelCore/ProcessDiskIOTracker.h"

#include "QuarnoTirelCore/ValidInterval.h"

#include <algorithm>

namespace quarno {
namespace {

bool byPid(const ProcessDiskIOCounter& a, const ProcessDiskIOCounter& b) { return a.pid < b.pid; }

const ProcessDiskIOCounter* find(const std::vector<ProcessDiskIOCounter>& sorted, std::int32_t pid) {
    const auto it =
        std::lower_bound(sorted.begin(), sorted.end(), pid,
                         [](const ProcessDiskIOCounter& counter, std::int32_t key) { return counter.pid < key; });
    return it != sorted.end() && it->pid == pid ? &*it : nullptr;
}

} // namespace

std::vector<std::optional<ProcessDiskIOTracker::Rates>> ProcessDiskIOTracker::observe(
    const std::vector<ProcessDiskIOCounter>& counters, std::optional<double> elapsed) {
    // The new baseline: each pid once, its first counter.
    next_.assign(counters.begin(), counters.end());
    // The sort must be stable: equal pids keep their input order, so unique below retains the
    // first one.
    if (!std::is_sorted(next_.begin(), next_.end(), byPid)) std::stable_sort(next_.begin(), next_.end(), byPid);
    next_.erase(
        std::unique(next_.begin(), next_.end(),
                    [](const ProcessDiskIOCounter& a, const ProcessDiskIOCounter& b) { return a.pid == b.pid; }),
        next_.end());

    std::vector<std::optional<Rates>> rates;
    if (isValidInterval(elapsed)) {
        rates.resize(counters.size());
        for (std::size_t index = 0; index < counters.size(); ++index) {
            const ProcessDiskIOCounter* counter = find(next_, counters[index].pid);
            const ProcessDiskIOCounter* before = find(previous_, counters[index].pid);
            // These tests come before the subtraction because the counters are unsigned, and a
            // drop would wrap to a huge value. Reads going from 1000 to 5000 over 2 seconds give
            // 2000 bytes per second.
            if (!before || before->start != counter->start || counter->read < before->read ||
                counter->written < before->written)
                continue;
            rates[index] = Rates{static_cast<double>(counter->read - before->read) / *elapsed,
                                 static_cast<double>(counter->written - before->written) / *elapsed};
        }
    }
    // Done for an invalid interval too, so the next call measures from these counters.
    std::swap(previous_, next_);
    return rates;
}

} // namespace quarno
