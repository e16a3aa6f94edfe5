/*
 * Joins two sources: counters parsed from diskstats text, and attachment details looked up in the
 * sysBlock_ folder. The caller passes the output of parseDiskStats to devices, which calls
 * describe only for names it has not seen with the same device number. Results of describe,
 * including the finding that a name is no whole disk, live in known_ until the name is missing
 * from a call.
 */
#include "QuarnoTirelCore/Platform/Linux/BlockDeviceTable.h"

#include "QuarnoTirelCore/Platform/Linux/KernelFiles.h"
#include "QuarnoTirelCore/Platform/Linux/TextScan.h"

#include <fcntl.h>
#include <sys/sysmacros.h>
#include <climits>
#include <cstdlib>

namespace quarno {
namespace {

// The kernel counts diskstats sectors in units of 512 bytes, whatever the disk's own sector size.
constexpr std::uint64_t sectorBytes = 512;

// The name becomes part of a path under sysBlock_, so it must not climb or descend folders. The
// explicit length of 2 keeps the NUL in the set of refused characters.
bool isPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

std::string lastComponent(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Eight sectors give 4096 bytes; a product that overflows gives an absent value, not a wrapped
// one.
std::optional<PropertyValue> bytes(std::uint64_t sectors) {
    const auto value = TextScan::checkedMultiply(sectors, sectorBytes);
    if (!value) return std::nullopt;
    return PropertyValue(*value);
}

} // namespace

BlockDeviceTable::BlockDeviceTable(std::string sysBlock) : sysBlock_(std::move(sysBlock)) {}

std::vector<BlockDeviceTable::DiskStat> BlockDeviceTable::parseDiskStats(std::string_view text) {
    std::vector<DiskStat> stats;
    while (!text.empty()) {
        auto rest = TextScan::nextLine(text);
        const auto major = TextScan::unsignedNumber(TextScan::nextField(rest));
        const auto minor = TextScan::unsignedNumber(TextScan::nextField(rest));
        const auto name = TextScan::nextField(rest);
        std::optional<std::uint64_t> fields[7];
        // Counted from the name, index 2 is sectors read and index 6 sectors written: "8 0 sda 10
        // 0 80 5 3 0 16" gives 80 and 16. The other five may fail to parse without costing the
        // line.
        for (auto& field : fields) field = TextScan::unsignedNumber(TextScan::nextField(rest));
        if (!major || !minor || *major > UINT32_MAX || *minor > UINT32_MAX || !isPlainName(name) || !fields[2] ||
            !fields[6])
            continue;
        stats.push_back({static_cast<std::uint32_t>(*major), static_cast<std::uint32_t>(*minor), std::string(name),
                         *fields[2], *fields[6]});
    }
    return stats;
}

BlockDeviceTable::Known BlockDeviceTable::describe(const DiskStat& stat) const {
    Known known{stat.major, stat.minor, false, {}};
    KernelFiles::Descriptor folder(KernelFiles::openDirectoryAt(AT_FDCWD, (sysBlock_ + "/" + stat.name).c_str()));
    if (!folder.valid()) return known; // a partition, or gone
    known.wholeDisk = true;
    auto& device = known.device;
    StorageInterconnect interconnect;
    if (KernelFiles::exists(folder.get(), "device")) {
        char resolved[PATH_MAX];
        const auto devicePath = sysBlock_ + "/" + stat.name + "/device";
        const bool located = ::realpath(devicePath.c_str(), resolved) != nullptr;
        char bus[PATH_MAX];
        // The subsystem link resolves to the bus folder, so a path ending in "/bus/scsi" gives
        // "scsi".
        const bool hasBus = ::realpath((devicePath + "/subsystem").c_str(), bus) != nullptr;
        interconnect.interconnect = hasBus ? lastComponent(bus) : std::string("Unknown");
        const bool removable = KernelFiles::attribute(folder.get(), "removable") == "1";
        // A USB disk often does not call itself removable, so its resolved device path is searched
        // for a USB host as well.
        const bool usb = located && std::string_view(resolved).find("/usb") != std::string_view::npos;
        interconnect.location = std::string(removable || usb ? "External" : "Internal");
    } else {
        interconnect.interconnect = std::string("Virtual Interface");
        if (stat.name.starts_with("loop")) interconnect.location = std::string("File");
    }
    device.characteristics = interconnect;
    if (const auto sequence = KernelFiles::attribute(folder.get(), "diskseq"))
        device.id = TextScan::unsignedNumber(*sequence);
    // Reached when diskseq is absent or not a number.
    if (!device.id) device.id = makedev(stat.major, stat.minor);
    device.wholeDiskName = stat.name;
    return known;
}

std::vector<BlockStorageDevice> BlockDeviceTable::devices(const std::vector<DiskStat>& stats) {
    std::map<std::string, Known> current;
    std::vector<BlockStorageDevice> result;
    for (const auto& stat : stats) {
        // The first line for a name wins. This also means an entry of known_ is moved from at most
        // once per call, so a moved-out one is never read.
        if (current.contains(stat.name)) continue;
        auto found = known_.find(stat.name);
        // A name that returns with another device number is a different device and is described
        // again.
        Known known = found != known_.end() && found->second.major == stat.major && found->second.minor == stat.minor
                          ? std::move(found->second)
                          : describe(stat);
        if (known.wholeDisk) {
            BlockStorageDevice device = known.device;
            device.statistics = DiskStatistics{bytes(stat.sectorsRead), bytes(stat.sectorsWritten)};
            result.push_back(std::move(device));
        }
        current.emplace(stat.name, std::move(known));
    }
    // Replacing the map forgets names that are no longer listed.
    known_ = std::move(current);
    return result;
}

} // namespace quarno
