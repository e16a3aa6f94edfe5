/*
 * Builds one sample per readable process and keeps the baselines that CPU and disk rates are
 * measured against. CPU use is computed inside the loop from the previous baselines, while disk
 * counters are collected there and handed to the disk tracker in one batch afterwards. Both
 * baselines must advance on every call, because the elapsed time covers only the span since the
 * last one.
 */
#include "QuarnoTirelCore/ProcessProbe.h"

#include "QuarnoFoundation/Utf8.h"
#include "QuarnoTirelCore/ValidInterval.h"

#include <algorithm>
#include <string>

namespace quarno {
namespace {

// Takes the reading's own string where it can, so a name is not copied once more.
std::string processName(std::optional<std::string>&& raw, std::int32_t pid) {
    if (!raw) return "Process " + std::to_string(pid);
    // Without a NUL, find returns npos and the minimum keeps the full size.
    raw->resize(std::min(raw->size(), raw->find('\0')));
    if (Utf8::isValid(*raw)) return std::move(*raw);
    return Utf8::repaired(*raw);
}

} // namespace

// Binary search, so entries_ must be ascending by pid; processSamples restores that order before
// storing them.
const ProcessBaselines::Baseline* ProcessBaselines::find(std::int32_t pid) const {
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), pid,
                                     [](const auto& entry, std::int32_t key) { return entry.first < key; });
    return it != entries_.end() && it->first == pid ? &it->second : nullptr;
}

std::map<std::int32_t, std::uint64_t> ProcessBaselines::starts() const {
    std::map<std::int32_t, std::uint64_t> result;
    // The entries are already ascending, so the end is always the right hint and each insertion is
    // cheap.
    for (const auto& [pid, baseline] : entries_) result.emplace_hint(result.end(), pid, baseline.start);
    return result;
}

std::vector<ProcessSample> ProcessProbe::processSamples(TirelPlatform& platform, std::optional<double> elapsed,
                                                        ProcessBaselines& previous, ProcessDiskIOTracker& diskTracker) {
    const auto ids = platform.processIds();
    // A failed or empty listing drops both baselines, so the next successful call gives no CPU or
    // disk rates.
    if (!ids || ids->empty()) {
        previous.clear();
        diskTracker = ProcessDiskIOTracker{};
        return {};
    }
    const bool validInterval = isValidInterval(elapsed);
    std::vector<ProcessSample> samples;
    samples.reserve(ids->size());
    std::vector<ProcessDiskIOCounter> counters;
    counters.reserve(ids->size());
    std::vector<std::size_t> counterSamples; // the sample each counter belongs to
    counterSamples.reserve(ids->size());
    ProcessBaselines next;
    next.entries_.reserve(ids->size());
    bool ascending = true;

    for (const std::int32_t pid : *ids) {
        if (pid <= 0) continue;
        auto reading = platform.readProcess(pid);
        if (!reading.task) continue;
        const auto& task = *reading.task;
        // Equality counts as out of order too, so a listing of 5, 7, 7 also takes the path that
        // removes duplicates.
        if (!next.entries_.empty() && next.entries_.back().first >= pid) ascending = false;
        next.entries_.push_back({pid, {task.cpuTime, task.start}});

        ProcessSample sample;
        sample.id = pid;
        sample.start = task.start;
        if (validInterval) {
            const auto* before = previous.find(pid);
            // An equal start stamp rules out a reused pid, and the last test keeps the unsigned
            // difference from wrapping. With 500,000,000 ns of CPU time over 2 seconds the result
            // is 25 percent; a process busy on several processors can exceed 100.
            if (before && before->start == task.start && task.cpuTime >= before->cpuTime)
                sample.cpu = static_cast<double>(task.cpuTime - before->cpuTime) / *elapsed / 1e9 * 100.0;
        }
        sample.name = processName(std::move(reading.name), pid);
        sample.memory = task.residentBytes;
        if (reading.disk) {
            counters.push_back({pid, reading.disk->start, reading.disk->read, reading.disk->written});
            // Taken before the push below, so it is the index this sample is about to get.
            counterSamples.push_back(samples.size());
        }
        samples.push_back(std::move(sample));
    }
    if (!ascending) {
        std::stable_sort(next.entries_.begin(), next.entries_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // A pid listed twice keeps its first reading.
        next.entries_.erase(std::unique(next.entries_.begin(), next.entries_.end(),
                                        [](const auto& a, const auto& b) { return a.first == b.first; }),
                            next.entries_.end());
    }
    // Replaced only after the loop, which still needs the old baselines.
    previous = std::move(next);

    // Called even when the interval is invalid, so that the disk baseline moves on; rates is then
    // empty and the loop does nothing.
    const auto rates = diskTracker.observe(counters, elapsed);
    for (std::size_t index = 0; index < rates.size(); ++index)
        if (const auto& rate = rates[index]) {
            // Processes without disk figures have no counter, so the indices differ: if only the
            // second of two samples has them, counter 0 maps to sample 1.
            ProcessSample& sample = samples[counterSamples[index]];
            sample.diskReadBytesPerSecond = rate->read;
            sample.diskWriteBytesPerSecond = rate->written;
        }
    return samples;
}

} // namespace quarno
