#pragma once

#include "QuarnoTirelCore/Platform/TirelPlatformReadings.h"

#include <string>
#include <vector>

namespace quarno::GPUReader {

// The GPUs of a drm class folder (/sys/class/drm): the card<N> entries, not their
// connectors. Id = the card's device number; name = the device's product name, else
// its driver; utilization = gpu_busy_percent where the driver offers it.
std::vector<GPUDevice> gpus(const std::string& root);

} // namespace quarno::GPUReader
