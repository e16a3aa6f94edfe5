#pragma once

#include "QuarnoTirelCore/Platform/TirelPlatformReadings.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace quarno {

// Everything the sampler reads from the operating system. Each reading answers with
// the facts it found or with absent/empty when the system does not give them; none
// invents a value. Readings are called from one thread at a time (the collector's).
class TirelPlatform {
public:
    // The readings of the machine this runs on.
    static std::shared_ptr<TirelPlatform> createDefault();

    virtual ~TirelPlatform() = default;

    // A sampling cycle starts: a file that serves several readings may be read once for all
    // of them until the next cycle starts.
    virtual void beginCycle() {}

    // CPU
    virtual std::optional<CPUTickCounts> hostCPUTicks() = 0;
    virtual std::optional<ProcessorTicks> processorTicks() = 0;

    // Memory
    virtual std::optional<VMStatistics> vmStatistics() = 0;
    virtual std::optional<MemoryPressureLevel> memoryPressure() = 0;
    virtual std::uint64_t physicalMemory() = 0;
    virtual std::optional<SwapUsage> swapUsage() = 0;

    // Processes. The listing is absent when it fails; reading a pid never listed is allowed.
    virtual std::optional<std::vector<std::int32_t>> processIds() = 0;
    virtual ProcessReading readProcess(std::int32_t pid) = 0;

    // System
    virtual std::vector<double> loadAverages() = 0;               // as many as the system gave
    virtual std::optional<double> bootTime() = 0;                 // seconds since 1970
    virtual std::optional<FileSystemCapacity> rootCapacity() = 0; // absent when "/" cannot be asked
    virtual std::optional<int> thermalState() = 0;                // 0 nominal ... 3 critical
    virtual std::optional<bool> lowPowerMode() = 0;

    // Network
    virtual std::vector<InterfaceStatistics> interfaceStatistics() = 0;
    virtual std::optional<std::vector<InterfaceAddressEntry>> interfaceAddresses() = 0;

    // Power and devices
    virtual std::optional<PowerSources> powerSources() = 0;
    virtual std::vector<GPUDevice> gpus() = 0;
    virtual std::optional<std::vector<BatteryCycleReport>> batteryCycleReports() = 0;

    // Slow readings
    virtual std::optional<std::vector<MountedVolume>> mountedVolumes() = 0;
    virtual std::optional<std::vector<BlockStorageDevice>> blockStorageDevices() = 0;
    virtual std::vector<WirelessInterface> wirelessInterfaces() = 0;
    virtual PerformanceLevels performanceLevels() = 0;
};

} // namespace quarno
