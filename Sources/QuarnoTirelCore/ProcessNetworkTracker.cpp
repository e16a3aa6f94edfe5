/*
 * Derives per-process traffic rates from the difference between two readings. Each call matches
 * rows to the confirmed start stamps, builds a fresh baseline, and compares it with the one stored
 * by the previous call. Baseline and time are replaced together, so the elapsed time always
 * belongs to the counters being compared.
 */
#include "QuarnoTirelCore/ProcessNetworkTracker.h"

#include "QuarnoTirelCore/ValidInterval.h"

#include <algorithm>

namespace quarno {

std::optional<std::vector<ProcessNetworkSample>> ProcessNetworkTracker::observe(
    const std::vector<ProcessNetworkCounter>& counters, const std::map<std::int32_t, std::uint64_t>& starts,
    double now) {
    const std::optional<double> elapsed = time_ ? std::optional<double>(now - *time_) : std::nullopt;
    const bool valid = isValidInterval(elapsed);
    std::map<std::int32_t, Baseline> next;
    std::vector<ProcessNetworkSample> samples;
    // A later row of a repeated pid replaces the earlier one, for the baseline and the sample.
    std::map<std::int32_t, std::size_t> lastRow;
    for (std::size_t i = 0; i < counters.size(); ++i) lastRow[counters[i].pid] = i;

    for (std::size_t i = 0; i < counters.size(); ++i) {
        const ProcessNetworkCounter& counter = counters[i];
        if (lastRow[counter.pid] != i) continue;
        auto start = starts.find(counter.pid);
        // Without a confirmed stamp the process also leaves the baseline, so it needs two more
        // confirmed readings before it gets a rate.
        if (start == starts.end()) continue;
        // Recorded before the checks below, so a process without a rate now can still have one
        // next time.
        next.emplace(counter.pid, Baseline{start->second, counter.counters});
        if (!valid) continue;
        auto before = previous_.find(counter.pid);
        if (before == previous_.end() || before->second.start != start->second) continue;
        const NetworkCounters& old = before->second.counters;
        if (counter.counters.received < old.received || counter.counters.sent < old.sent) continue;
        samples.push_back(ProcessNetworkSample{counter.pid, counter.name,
                                               static_cast<double>(counter.counters.received - old.received) / *elapsed,
                                               static_cast<double>(counter.counters.sent - old.sent) / *elapsed});
    }

    previous_ = std::move(next);
    time_ = now;
    // Absent means there was no usable interval; an empty list means no process qualified.
    if (!valid) return std::nullopt;
    std::stable_sort(samples.begin(), samples.end(), [](const auto& a, const auto& b) {
        return a.receiveRate + a.sendRate > b.receiveRate + b.sendRate;
    });
    return samples;
}

} // namespace quarno
