#pragma once

#include "QuarnoTirelCore/Platform/PropertyValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The facts the sampler reads from the operating system, one record per reading.
namespace quarno {

// Cumulative ticks of the host or of one processor, as the kernel counts them.
struct CPUTickCounts {
    std::uint64_t user = 0;
    std::uint64_t system = 0;
    std::uint64_t idle = 0;
    std::uint64_t nice = 0;

    friend bool operator==(const CPUTickCounts&, const CPUTickCounts&) = default;
};

// Per-processor ticks: `count` processors and their counters, four words per processor
// (user, system, idle, nice), plus each processor's id so that a changed set of
// processors can be told from a changed count.
struct ProcessorTicks {
    std::uint32_t count = 0;
    std::vector<std::uint64_t> words;
    std::vector<std::uint32_t> processorIds;
};

// Memory categories in bytes and cumulative paging counters in pages.
struct VMStatistics {
    std::uint64_t activeBytes = 0;
    std::uint64_t wiredBytes = 0;
    std::uint64_t compressedBytes = 0;
    std::uint64_t freeBytes = 0;
    std::uint64_t pageIns = 0;
    std::uint64_t pageOuts = 0;
    std::uint64_t swapIns = 0;
    std::uint64_t swapOuts = 0;
    std::uint64_t pageSize = 0;
};

enum class MemoryPressureLevel { normal, warning, critical, other };

// One process's task record. `cpuTime` is user plus system time in nanoseconds; `start`
// identifies this process among all that ever had its id (equality only).
struct ProcessTask {
    std::uint64_t cpuTime = 0;
    std::uint64_t start = 0;
    std::uint64_t residentBytes = 0;
};

struct ProcessDiskUsage {
    std::uint64_t start = 0; // same meaning as ProcessTask::start
    std::uint64_t read = 0;
    std::uint64_t written = 0;
};

// What one process offers. Without `task` the process cannot be read and is left out.
struct ProcessReading {
    std::optional<ProcessTask> task;
    std::optional<std::string> name; // raw bytes, possibly cut inside a UTF-8 sequence
    std::optional<ProcessDiskUsage> disk;
};

struct SwapUsage {
    std::uint64_t used = 0;
    std::uint64_t total = 0;
};

// Capacity of the file system holding "/"; a number the system does not give is absent.
// Free counts the blocks reserved for root, available does not.
struct FileSystemCapacity {
    std::optional<std::uint64_t> totalBytes;
    std::optional<std::uint64_t> availableBytes;
    std::optional<std::uint64_t> freeBytes;
};

// One network interface with its cumulative byte counters.
struct InterfaceStatistics {
    std::string name;
    bool up = false;
    bool loopback = false;
    bool physical = false; // backed by a device, not virtual
    std::uint64_t received = 0;
    std::uint64_t sent = 0;
};

enum class AddressFamily { ipv4, ipv6, other };

// One entry of the interface-address list; `numericHost` absent when the address could
// not be turned into text.
struct InterfaceAddressEntry {
    std::string interface;
    AddressFamily family = AddressFamily::other;
    std::optional<std::string> numericHost;
};

// The typed description of one power source.
struct PowerSourceDescription {
    std::optional<PropertyValue> type; // "InternalBattery" for a built-in battery
    std::optional<PropertyValue> isPresent;
    std::optional<PropertyValue> currentCapacity;
    std::optional<PropertyValue> maxCapacity;
    std::optional<PropertyValue> isCharging;
    std::optional<PropertyValue> isCharged;
    std::optional<PropertyValue> powerSourceState; // "AC Power", "Battery Power", ...
    std::optional<PropertyValue> timeToEmpty;      // minutes
    std::optional<PropertyValue> timeToFullCharge; // minutes
};

struct PowerSources {
    std::optional<std::string> providingType; // the text of the source powering the machine
    std::vector<PowerSourceDescription> sources;
};

struct GPUDevice {
    std::optional<std::uint64_t> id;
    std::optional<std::string> name;
    std::optional<PropertyValue> utilization; // percent
};

// One battery's reported charge-cycle count (absent when it reports none).
struct BatteryCycleReport {
    std::optional<PropertyValue> cycleCount;
};

// One mounted file system. `attributesReadable` is false when its capacities could not
// be asked for at all.
struct MountedVolume {
    std::string path;
    std::optional<bool> isLocal;
    bool hidden = false;
    bool attributesReadable = true;
    std::optional<std::string> name;
    std::optional<std::string> uuid;
    std::optional<std::int64_t> totalCapacity;
    std::optional<std::int64_t> availableCapacity;
    std::optional<std::int64_t> usedCapacity; // total minus free, so reserved blocks are not counted
    std::optional<std::int64_t> availableForImportantUsage;
    std::optional<bool> isInternal;
};

// How a block device is attached; absent fields were not reported.
struct StorageInterconnect {
    std::optional<PropertyValue> interconnect; // "Virtual Interface" for devices without hardware
    std::optional<PropertyValue> location;     // "Internal", "External" or "File"
};

struct DiskStatistics {
    std::optional<PropertyValue> bytesRead;
    std::optional<PropertyValue> bytesWritten;
};

// One block-storage device with its cumulative byte counters.
struct BlockStorageDevice {
    std::optional<StorageInterconnect> characteristics;
    std::optional<std::uint64_t> id;
    std::optional<DiskStatistics> statistics;
    std::optional<std::string> wholeDiskName; // absent: no readable whole-disk name
};

struct WirelessInterface {
    std::optional<std::string> name;
    bool powered = false;
    std::optional<int> channel;         // absent when not on a channel
    std::optional<int> rssi;            // dBm
    std::optional<int> noise;           // dBm
    std::optional<double> transmitRate; // Mbps
};

// One CPU performance level; counts below 1 are absent.
struct PerformanceLevel {
    std::optional<std::string> name;
    std::optional<int> physicalCores;
    std::optional<int> logicalCores;
};

struct PerformanceLevels {
    std::optional<int> count;             // absent when unreadable or below 1
    std::vector<PerformanceLevel> levels; // level N at index N, as far as readable
};

} // namespace quarno
