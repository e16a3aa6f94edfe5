/*
 * Reads host figures through the platform interface and puts them into the forms used for
 * sampling. Tick readings are cumulative, so a caller keeps the earlier one and passes it to the
 * later one to get usage. Most readings stay absent when the platform gives none, while pressure
 * and thermal state become fixed texts instead.
 */
#include "QuarnoTirelCore/HostProbes.h"

#include "QuarnoFoundation/NumericCast.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace quarno::HostProbes {

std::optional<CPUCategoryTicks> cpuTicks(TirelPlatform& platform) {
    const auto ticks = platform.hostCPUTicks();
    if (!ticks) return std::nullopt;
    // The saturating add keeps a very large sum from wrapping to a small one, which would look
    // like a counter going down.
    return CPUCategoryTicks{saturatingAdd(ticks->user, ticks->nice), ticks->system, ticks->idle};
}

std::vector<std::optional<double>> CoreTicks::usage(const CoreTicks& previous) const {
    // Ids are compared as well as counts, because with one processor replaced by another, equal
    // counts would pair unrelated counters. The result is still sized to the current ticks.
    if (processorIds != previous.processorIds) return std::vector<std::optional<double>>(ticks.size());
    return CPUCategoryTicks::perProcessor(ticks, previous.ticks);
}

CoreTicks coreTicks(TirelPlatform& platform) {
    CoreTicks result;
    const auto reading = platform.processorTicks();
    // Dividing the word count avoids overflow in 4 * count. Eight processors need 32 words; with
    // 31, 31 / 4 is 7 and the whole reading is dropped.
    if (!reading || reading->count == 0 || reading->words.size() / 4 < reading->count) return result;
    result.ticks.reserve(reading->count);
    for (std::size_t i = 0; i < reading->count; ++i) {
        const auto* word = &reading->words[4 * i]; // user, system, idle, nice
        result.ticks.push_back({saturatingAdd(word[0], word[3]), word[1], word[2]});
    }
    // Ids are kept only when there is one per processor. If both readings lack them, the empty
    // lists match and usage relies on the count alone.
    if (reading->processorIds.size() == reading->count) result.processorIds = reading->processorIds;
    return result;
}

std::optional<MemoryCategories> memoryCategories(TirelPlatform& platform) {
    const auto vm = platform.vmStatistics();
    if (!vm) return std::nullopt;
    return MemoryCategories{vm->activeBytes,
                            vm->wiredBytes,
                            vm->compressedBytes,
                            vm->freeBytes,
                            {vm->pageIns, vm->pageOuts, vm->swapIns, vm->swapOuts, vm->pageSize}};
}

std::string pressureText(std::optional<MemoryPressureLevel> level) {
    if (!level) return "Unavailable";
    switch (*level) {
    case MemoryPressureLevel::normal:
        return "Normal";
    case MemoryPressureLevel::warning:
        return "Warning";
    case MemoryPressureLevel::critical:
        return "Critical";
    case MemoryPressureLevel::other:
        break;
    }
    // Reached for the level that has no text of its own.
    return "Unavailable";
}

std::string pressure(TirelPlatform& platform) { return pressureText(platform.memoryPressure()); }

std::uint64_t physicalMemory(TirelPlatform& platform) { return platform.physicalMemory(); }

std::optional<std::vector<double>> loadAverages(TirelPlatform& platform) {
    auto values = platform.loadAverages();
    if (values.size() != 3) return std::nullopt;
    return values;
}

std::optional<double> uptime(TirelPlatform& platform, const Clock& clock) {
    const auto boot = platform.bootTime();
    if (!boot) return std::nullopt;
    const double now = std::chrono::duration<double>(clock.now().time_since_epoch()).count();
    const double value = now - *boot;
    // A wall clock set back to before the boot time gives a negative difference, which is reported
    // as absent.
    if (!std::isfinite(value) || value < 0.0) return std::nullopt;
    return value == 0.0 ? 0.0 : value; // no negative zero
}

std::optional<SwapUsage> swap(TirelPlatform& platform) { return platform.swapUsage(); }

FileSystemCapacity rootDisk(TirelPlatform& platform) { return platform.rootCapacity().value_or(FileSystemCapacity{}); }

std::optional<std::uint64_t> usedBytes(const FileSystemCapacity& capacity) {
    if (!capacity.totalBytes) return std::nullopt;
    // With total 100, free 30 and available 20, free is preferred and 70 is used; without free,
    // available gives 80.
    const auto unused = capacity.freeBytes ? capacity.freeBytes : capacity.availableBytes;
    if (!unused) return std::nullopt;
    // The minimum keeps the subtraction from wrapping: unused space above the total yields 0 used.
    return *capacity.totalBytes - std::min(*unused, *capacity.totalBytes);
}

std::string thermalText(std::optional<int> state) {
    // An absent state becomes -1 and takes the default branch along with unknown numbers.
    switch (state.value_or(-1)) {
    case 0:
        return "Nominal";
    case 1:
        return "Fair";
    case 2:
        return "Serious";
    case 3:
        return "Critical";
    default:
        return "Unavailable";
    }
}

std::string thermalState(TirelPlatform& platform) { return thermalText(platform.thermalState()); }

std::optional<bool> lowPowerMode(TirelPlatform& platform) { return platform.lowPowerMode(); }

} // namespace quarno::HostProbes
