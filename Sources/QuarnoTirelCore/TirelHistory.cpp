#include "QuarnoTirelCore/TirelHistory.h"

#include <algorithm>
#include <cmath>

namespace quarno {

namespace {

TirelSnapshot slimmed(const TirelSnapshot& snapshot) {
    TirelSnapshot copy = snapshot;
    copy.processes.clear();
    copy.volumes.clear();
    copy.wifi.clear();
    copy.cpuTopology.clear();
    copy.networkInterfaces.clear();
    copy.networkAddresses.clear();
    copy.gpus.clear();
    copy.processNetwork.reset();
    copy.processNetworkSampledAt.reset();
    copy.gpuUtilizations.clear();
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
    std::erase_if(samples_, [&](const TirelSnapshot& sample) { return sample.date < cutoff; });
    if (samples_.size() > capacity)
        samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(samples_.size() - capacity));
}

} // namespace quarno
