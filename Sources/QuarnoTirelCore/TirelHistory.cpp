/*
 * Keeps a bounded list of snapshots, each reduced by slimmed() before it is stored.
 */
#include "QuarnoTirelCore/TirelHistory.h"

#include <algorithm>
#include <cmath>

namespace quarno {

namespace {

// clear() would keep a list's capacity: about 100 bytes per process in each of the 900 samples.
template <typename List>
void release(List& list) {
    List().swap(list);
}

TirelSnapshot slimmed(const TirelSnapshot& snapshot) {
    TirelSnapshot copy = snapshot;
    release(copy.processes);
    release(copy.volumes);
    release(copy.wifi);
    release(copy.cpuTopology);
    release(copy.networkInterfaces);
    release(copy.networkAddresses);
    release(copy.gpus);
    copy.processNetwork.reset();
    copy.processNetworkSampledAt.reset();
    copy.gpuUtilizations.clear();
    // Reads the original because the copy's GPU list is already released. Missing, non-finite or
    // out-of-range utilizations get no entry.
    for (const GPUSample& gpu : snapshot.gpus) {
        if (gpu.utilization && std::isfinite(*gpu.utilization) && *gpu.utilization >= 0.0 && *gpu.utilization <= 100.0)
            copy.gpuUtilizations.insert_or_assign(gpu.id, *gpu.utilization);
    }
    return copy;
}

} // namespace

void TirelHistory::append(const TirelSnapshot& snapshot) {
    samples_.push_back(slimmed(snapshot));
    const auto cutoff = snapshot.date - window;
    // Checks every sample, not just the front, because dates can run out of order once the clock
    // is set back. A sample exactly 900 seconds old stays, so one per second makes 901.
    std::erase_if(samples_, [&](const TirelSnapshot& sample) { return sample.date < cutoff; });
    if (samples_.size() > capacity)
        samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(samples_.size() - capacity));
}

} // namespace quarno
