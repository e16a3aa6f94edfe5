#pragma once

#include "QuarnoFoundation/Clock.h"
#include "QuarnoTirelCore/CPUCategoryTicks.h"
#include "QuarnoTirelCore/Platform/TirelPlatform.h"
#include "QuarnoTirelCore/VMTransferCounters.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The CPU, memory and system readings of one sampling cycle.
namespace quarno::HostProbes {

// Host CPU ticks with nice time counted as user time; absent when unreadable.
std::optional<CPUCategoryTicks> cpuTicks(TirelPlatform& platform);

// Per-processor ticks in processor order, with the processors' ids.
struct CoreTicks {
    std::vector<CPUCategoryTicks> ticks; // empty when unreadable or short
    std::vector<std::uint32_t> processorIds;

    // One user + system share per processor since `previous`; every entry is absent when
    // the processors are not the same ones (count or ids).
    std::vector<std::optional<double>> usage(const CoreTicks& previous) const;
};
CoreTicks coreTicks(TirelPlatform& platform);

struct MemoryCategories {
    std::uint64_t active = 0, wired = 0, compressed = 0, free = 0; // bytes
    VMTransferCounters transfers;
};
std::optional<MemoryCategories> memoryCategories(TirelPlatform& platform);

// "Normal", "Warning", "Critical" or "Unavailable".
std::string pressure(TirelPlatform& platform);
std::string pressureText(std::optional<MemoryPressureLevel> level);

std::uint64_t physicalMemory(TirelPlatform& platform);

// Exactly three values (1, 5, 15 minutes) or absent.
std::optional<std::vector<double>> loadAverages(TirelPlatform& platform);

// Seconds since boot as wall-clock now minus the boot time; absent unless finite and >= 0.
std::optional<double> uptime(TirelPlatform& platform, const Clock& clock);

std::optional<SwapUsage> swap(TirelPlatform& platform);

// Size and free bytes of the file system holding "/"; both absent when it cannot be asked.
FileSystemCapacity rootDisk(TirelPlatform& platform);
// Used as df counts it: total minus free, so blocks reserved for root are not used. Without a
// free count (a system that reserves nothing) available stands in for it.
std::optional<std::uint64_t> usedBytes(const FileSystemCapacity& capacity);

// "Nominal", "Fair", "Serious", "Critical" or "Unavailable".
std::string thermalState(TirelPlatform& platform);
std::string thermalText(std::optional<int> state);

std::optional<bool> lowPowerMode(TirelPlatform& platform);

} // namespace quarno::HostProbes
