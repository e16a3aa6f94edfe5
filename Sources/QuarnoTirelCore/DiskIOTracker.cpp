/*
 * Matches each disk by id with its counters from the preceding call and divides the growth by the
 * interval, then replaces that baseline.
 */
#include "QuarnoTirelCore/DiskIOTracker.h"

#include "QuarnoTirelCore/ValidInterval.h"

namespace quarno {

std::vector<DiskIOSample> DiskIOTracker::observe(const std::vector<DiskIOCounter>& counters,
                                                 std::optional<double> elapsed) {
    const bool valid = isValidInterval(elapsed);
    std::vector<DiskIOSample> samples;
    samples.reserve(counters.size());
    std::map<std::uint64_t, DiskIOCounter> next;
    for (const DiskIOCounter& counter : counters) {
        DiskIOSample sample{counter.id, counter.name, std::nullopt, std::nullopt};
        auto before = previous_.find(counter.id);
        // A drop in either counter withholds both rates, and neither subtraction can wrap.
        if (valid && before != previous_.end() && counter.read >= before->second.read &&
            counter.written >= before->second.written) {
            sample.readBytesPerSecond = static_cast<double>(counter.read - before->second.read) / *elapsed;
            sample.writeBytesPerSecond = static_cast<double>(counter.written - before->second.written) / *elapsed;
        }
        samples.push_back(std::move(sample));
        next.try_emplace(counter.id, counter);
    }
    // Replacing instead of merging forgets disks missing from this call, so one that returns has
    // no rates on its first reading.
    previous_ = std::move(next);
    return samples;
}

} // namespace quarno
