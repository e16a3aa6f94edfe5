#pragma once

#include "QuarnoTirelCore/CPUClusterSample.h"
#include "QuarnoTirelCore/DiskIOCounter.h"
#include "QuarnoTirelCore/Platform/TirelPlatform.h"
#include "QuarnoTirelCore/VolumeSample.h"
#include "QuarnoTirelCore/WiFiSample.h"

#include <cstdint>
#include <optional>
#include <vector>

// The slowly changing readings: volumes, disk counters, Wi-Fi radios, CPU levels. None
// reports an error; what the system does not give is left out or absent.
namespace quarno::ExtendedMetricReader {

// Local, visible volumes, ascending by path (stable).
std::vector<VolumeSample> volumes(TirelPlatform& platform);

// Physical disks with both byte counters and a whole-disk name, ascending by id (stable).
std::vector<DiskIOCounter> diskCounters(TirelPlatform& platform);

// False without an interconnect text, for a virtual interconnect or a file-backed device.
bool isPhysicalStorage(const std::optional<StorageInterconnect>& characteristics);

// A whole, non-negative, finite number below 2^64 that is not a Boolean.
std::optional<std::uint64_t> unsignedValue(const std::optional<PropertyValue>& value);

// Wi-Fi interfaces ascending by name; the radio values only while powered on a channel,
// signal and noise within -127...-1 dBm, the rate when finite and above 0.
std::vector<WiFiSample> wifi(TirelPlatform& platform);

// 1 to 16 performance levels in level order; a level without a name or a count is left out.
std::vector<CPUClusterSample> cpuTopology(TirelPlatform& platform);

} // namespace quarno::ExtendedMetricReader
