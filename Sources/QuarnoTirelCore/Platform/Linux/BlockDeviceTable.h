#pragma once

#include "QuarnoTirelCore/Platform/TirelPlatformReadings.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quarno {

// The whole disks of /sys/block with their byte counters from /proc/diskstats. How a
// disk is attached is read once per device and kept; the counters are read each time.
class BlockDeviceTable {
public:
    explicit BlockDeviceTable(std::string sysBlock = "/sys/block");

    struct DiskStat {
        std::uint32_t major = 0, minor = 0;
        std::string name;
        std::uint64_t sectorsRead = 0, sectorsWritten = 0;
    };
    // The lines of /proc/diskstats; malformed lines are left out.
    static std::vector<DiskStat> parseDiskStats(std::string_view text);

    // Every listed name that is a whole disk in /sys/block. A disk with a device link is
    // physical (its bus as interconnect, internal unless removable or on USB); one
    // without is virtual, a loop device a file. Id = diskseq, else the device number.
    std::vector<BlockStorageDevice> devices(const std::vector<DiskStat>& stats);

private:
    struct Known {
        std::uint32_t major = 0, minor = 0;
        bool wholeDisk = false;
        BlockStorageDevice device;
    };
    Known describe(const DiskStat& stat) const;

    std::string sysBlock_;
    std::map<std::string, Known> known_;
};

} // namespace quarno
