/*
 * Declares the Linux source of system readings together with the state that makes repeated
 * sampling cheap. A caller begins a cycle and then takes its readings; those that need the same
 * kernel file share one text until the next cycle begins. Link and address data live longer, until
 * the route watch reports a change. Readings update these caches without any locking here, so
 * calls on one object must not overlap.
 */
#pragma once

#include "QuarnoTirelCore/Platform/Linux/AttributeCache.h"
#include "QuarnoTirelCore/Platform/Linux/BlockDeviceTable.h"
#include "QuarnoTirelCore/Platform/Linux/CPUTopologyReader.h"
#include "QuarnoTirelCore/Platform/Linux/GPUReader.h"
#include "QuarnoTirelCore/Platform/Linux/KernelFiles.h"
#include "QuarnoTirelCore/Platform/Linux/NetlinkSocket.h"
#include "QuarnoTirelCore/Platform/Linux/ProcessTable.h"
#include "QuarnoTirelCore/Platform/Linux/RouteChangeWatch.h"
#include "QuarnoTirelCore/Platform/Linux/ThermalZones.h"
#include "QuarnoTirelCore/Platform/Linux/WirelessReader.h"
#include "QuarnoTirelCore/Platform/TirelPlatform.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quarno {

// The readings of this Linux machine, from /proc, /sys, netlink and a few libc calls.
// The files read every cycle stay open and are re-read from offset 0.
class LinuxTirelPlatform final : public TirelPlatform {
public:
    // The budget goes unchanged to the process table.
    explicit LinuxTirelPlatform(std::optional<std::size_t> processDescriptorBudget = {});
    ~LinuxTirelPlatform() override;

    // Call before the readings of each cycle. It only makes the kept texts out of date; files are
    // read when a reading first needs them.
    void beginCycle() override { ++cycle_; }

    std::optional<CPUTickCounts> hostCPUTicks() override;
    std::optional<ProcessorTicks> processorTicks() override;
    std::optional<VMStatistics> vmStatistics() override;
    std::optional<MemoryPressureLevel> memoryPressure() override;
    std::uint64_t physicalMemory() override;
    std::optional<SwapUsage> swapUsage() override;
    std::optional<std::vector<std::int32_t>> processIds() override;
    ProcessReading readProcess(std::int32_t pid) override;
    std::vector<double> loadAverages() override;
    std::optional<double> bootTime() override;
    std::optional<FileSystemCapacity> rootCapacity() override;
    std::optional<int> thermalState() override;
    std::optional<bool> lowPowerMode() override;
    std::vector<InterfaceStatistics> interfaceStatistics() override;
    std::optional<std::vector<InterfaceAddressEntry>> interfaceAddresses() override;
    std::optional<PowerSources> powerSources() override;
    std::vector<GPUDevice> gpus() override;
    std::optional<std::vector<BatteryCycleReport>> batteryCycleReports() override;
    std::optional<std::vector<MountedVolume>> mountedVolumes() override;
    std::optional<std::vector<BlockStorageDevice>> blockStorageDevices() override;
    std::vector<WirelessInterface> wirelessInterfaces() override;
    PerformanceLevels performanceLevels() override;

    // The number the process table reports for itself; the descriptors of this class's own files
    // are not in it.
    std::size_t openProcessDescriptors() const { return processes_.openDescriptors(); }

private:
    // The view it returns lasts until the next call, because all files share buffer_.
    std::optional<std::string_view> readKept(KernelFiles::Descriptor& fd, const char* path, std::size_t limit);
    // A file read at most once a cycle (every time when no cycle was begun).
    struct CycleText {
        std::string text;
        // The cycle that filled this memo; it counts as current only if equal to cycle_ and not 0.
        std::uint64_t cycle = 0;
        // False after a failed read, so that failure holds for the rest of the cycle.
        bool read = false;
    };
    std::optional<std::string_view> readOncePerCycle(CycleText& memo, KernelFiles::Descriptor& fd, const char* path,
                                                     std::size_t limit);
    void noteRouteChanges();
    std::vector<InterfaceStatistics> readLinks();
    std::optional<std::vector<InterfaceStatistics>> readLinkCounters();

    // What a link dump said of each link besides its counters, kept while no link changes.
    struct KnownLink {
        // Only name and flags are reused later; readLinkCounters overwrites the counters in its
        // copy.
        InterfaceStatistics statistics; // counters as of the dump
        // Hidden links stay in the map so that the number of links in a counter dump can be
        // checked.
        bool listed = false;            // a name fit to show
    };

    // Invalid until first read, and again after a failed read, except classNet_, which the
    // constructor opens.
    KernelFiles::Descriptor stat_, meminfo_, vmstat_, pressure_, diskstats_, classNet_;
    // 0 until the first beginCycle, and then the memos are bypassed.
    std::uint64_t cycle_ = 0;
    CycleText statText_, meminfoText_, vmstatText_, diskstatsText_;
    // Shared by the kept reads; text needed for longer has to be copied out, as the memos do.
    std::string buffer_;
    ProcessTable processes_;
    NetlinkSocket route_;
    RouteChangeWatch routeChanges_;
    std::map<std::int32_t, KnownLink> links_;
    // True only after a complete link dump with a working watch and no change since.
    bool linksKnown_ = false;
    // Once false it stays so, and interfaceStatistics goes straight to whole links.
    bool linkCountersAnswer_ = true;
    // Empty means the system must be asked; an empty list inside is a real answer.
    std::optional<std::vector<InterfaceAddressEntry>> addresses_;
    BlockDeviceTable blockDevices_;
    WirelessReader wireless_;
    ThermalZones thermal_;
    AttributeCache powerAttributes_;
    GPUReader gpus_;
    CPUTopologyReader::LevelsCache topology_;
    // Used unless the constructor learns the real size.
    std::uint64_t pageSize_ = 4096;
};

} // namespace quarno
