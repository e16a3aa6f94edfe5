/*
 * Answers each system reading on Linux by fetching kernel text, netlink dumps or libc results and
 * handing them to small parsers. Files several readings need go through readOncePerCycle, which
 * keeps one copy of the text per cycle on top of readKept, which keeps the descriptor open. Link
 * names and addresses are cached instead until the route watch reports a change, and
 * noteRouteChanges has to run before either cache is used. A reading that cannot be taken comes
 * back absent, empty or zero.
 */
#include "QuarnoTirelCore/Platform/Linux/LinuxTirelPlatform.h"

#include "QuarnoFoundation/NumericCast.h"
#include "QuarnoTirelCore/Platform/Linux/CPUTopologyReader.h"
#include "QuarnoTirelCore/Platform/Linux/GPUReader.h"
#include "QuarnoTirelCore/Platform/Linux/LowPowerReader.h"
#include "QuarnoTirelCore/Platform/Linux/MemInfoParser.h"
#include "QuarnoTirelCore/Platform/Linux/MountInfoParser.h"
#include "QuarnoTirelCore/Platform/Linux/PowerSupplyReader.h"
#include "QuarnoTirelCore/Platform/Linux/PressureParser.h"
#include "QuarnoTirelCore/Platform/Linux/ProcStatParser.h"
#include "QuarnoTirelCore/Platform/Linux/RouteLinkParser.h"
#include "QuarnoTirelCore/Platform/Linux/VolumeReader.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <linux/if_link.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <netdb.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <cstdlib>
#include <ctime>

namespace quarno {
namespace {

constexpr std::size_t procFileLimit = 4 << 20; // /proc/stat grows with CPUs and interrupts

double seconds(clockid_t clock) {
    timespec now{};
    ::clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Absent when the product does not fit 64 bits, so a size never wraps to a small number: 4194304
// pages of 4096 bytes give 17179869184, while 2^40 blocks of 2^30 bytes give nothing.
std::optional<std::uint64_t> product(unsigned long a, unsigned long b) {
    std::uint64_t result = 0;
    if (__builtin_mul_overflow(static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(b), &result))
        return std::nullopt;
    return result;
}

} // namespace

// Each call builds a separate platform with its own descriptors and caches.
std::shared_ptr<TirelPlatform> TirelPlatform::createDefault() { return std::make_shared<LinuxTirelPlatform>(); }

// The /sys/class/net folder stays open for the device checks of readLinks. The other kept files
// are opened by their first read.
LinuxTirelPlatform::LinuxTirelPlatform(std::optional<std::size_t> processDescriptorBudget)
    : classNet_(KernelFiles::openDirectoryAt(AT_FDCWD, "/sys/class/net")), processes_("/proc", processDescriptorBudget),
      route_(NETLINK_ROUTE) {
    // If sysconf gives no page size, the 4096 of the field's initializer stays, so the paging
    // figures never divide by zero.
    if (const long page = ::sysconf(_SC_PAGESIZE); page > 0) pageSize_ = static_cast<std::uint64_t>(page);
}

LinuxTirelPlatform::~LinuxTirelPlatform() = default;

// Opens the file on first use and keeps the descriptor for later calls. The text lives in the one
// shared buffer, so the view is good only until the next call, whichever file that one reads.
std::optional<std::string_view> LinuxTirelPlatform::readKept(KernelFiles::Descriptor& fd, const char* path,
                                                             std::size_t limit) {
    if (!fd.valid()) fd = KernelFiles::Descriptor(KernelFiles::openAt(AT_FDCWD, path));
    if (!fd.valid()) return std::nullopt;
    const auto content = KernelFiles::readAll(fd.get(), buffer_, limit);
    // A descriptor that failed to read is dropped, so the next call opens the path afresh instead
    // of failing on the same one forever.
    if (!content) fd = KernelFiles::Descriptor();
    return content;
}

// Gives every reading of one cycle the same text of a file. The view points into the memo, not the
// shared buffer, so it outlives reads of other files and ends when this memo is filled again.
std::optional<std::string_view> LinuxTirelPlatform::readOncePerCycle(CycleText& memo, KernelFiles::Descriptor& fd,
                                                                     const char* path, std::size_t limit) {
    // A failed read is remembered too: later callers in the same cycle get nothing without a
    // second try. Cycle 0 means none was begun, and then the memo is never trusted.
    if (cycle_ != 0 && memo.cycle == cycle_)
        return memo.read ? std::optional<std::string_view>(memo.text) : std::nullopt;
    const auto content = readKept(fd, path, limit);
    memo.cycle = cycle_;
    memo.read = content.has_value();
    if (!content) return std::nullopt;
    memo.text.assign(*content); // the next kept read reuses the buffer
    return memo.text;
}

std::optional<CPUTickCounts> LinuxTirelPlatform::hostCPUTicks() {
    const auto text = readOncePerCycle(statText_, stat_, "/proc/stat", procFileLimit);
    if (!text) return std::nullopt;
    // processorTicks parses the same text within a cycle, so the totals and the counts per
    // processor belong to one moment.
    return ProcStatParser::parse(*text).host;
}

std::optional<ProcessorTicks> LinuxTirelPlatform::processorTicks() {
    const auto text = readOncePerCycle(statText_, stat_, "/proc/stat", procFileLimit);
    if (!text) return std::nullopt;
    return ProcStatParser::parse(*text).processors;
}

// Needs both meminfo and vmstat; either one missing makes the whole reading absent. Compressed
// swap is optional and counts as zero when it cannot be read.
std::optional<VMStatistics> LinuxTirelPlatform::vmStatistics() {
    const auto memText = readOncePerCycle(meminfoText_, meminfo_, "/proc/meminfo", procFileLimit);
    if (!memText) return std::nullopt;
    const auto info = MemInfoParser::parseMemInfo(*memText);
    const auto vmText = readOncePerCycle(vmstatText_, vmstat_, "/proc/vmstat", procFileLimit);
    const auto paging = vmText ? MemInfoParser::parseVMStat(*vmText) : std::nullopt;
    if (!paging) return std::nullopt;
    // Sums the memory of the zram disks. A name with a slash is passed over because the name
    // becomes one folder of a path below /sys/block, and a disk whose mm_stat cannot be read or
    // parsed adds nothing.
    std::uint64_t zram = 0;
    // The compressed-swap disks are among the disks of diskstats, which the disk figures of
    // this cycle read too.
    if (const auto disks = readOncePerCycle(diskstatsText_, diskstats_, "/proc/diskstats", procFileLimit))
        for (const auto& disk : BlockDeviceTable::parseDiskStats(*disks))
            if (disk.name.starts_with("zram") && disk.name.find('/') == std::string::npos)
                if (const auto stat = KernelFiles::read(AT_FDCWD, "/sys/block/" + disk.name + "/mm_stat", 4096))
                    zram = saturatingAdd(zram, MemInfoParser::parseZramMemoryUsed(*stat).value_or(0));
    return MemInfoParser::statistics(info, *paging, zram, pageSize_);
}

// Parsed straight from the shared buffer, with no memo, so each call reads the file again.
std::optional<MemoryPressureLevel> LinuxTirelPlatform::memoryPressure() {
    const auto text = readKept(pressure_, "/proc/pressure/memory", 4096);
    if (!text) return std::nullopt;
    return PressureParser::parse(*text);
}

// Zero stands for unknown: either sysconf value missing, or a product too large for 64 bits.
std::uint64_t LinuxTirelPlatform::physicalMemory() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long size = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || size <= 0) return 0;
    return product(static_cast<unsigned long>(pages), static_cast<unsigned long>(size)).value_or(0);
}

// Shares the meminfo text with vmStatistics, so within a cycle swap and memory figures agree.
std::optional<SwapUsage> LinuxTirelPlatform::swapUsage() {
    const auto text = readOncePerCycle(meminfoText_, meminfo_, "/proc/meminfo", procFileLimit);
    if (!text) return std::nullopt;
    return MemInfoParser::swap(MemInfoParser::parseMemInfo(*text));
}

// The process table's reclaim check and the memory figures share one read of vmstat a cycle.
std::optional<std::vector<std::int32_t>> LinuxTirelPlatform::processIds() {
    // Outside a cycle nothing is shared, so the process table is called without a vmstat text.
    // Within one it gets the text, or an empty optional when vmstat could not be read.
    if (cycle_ == 0) return processes_.processIds();
    return processes_.processIds(readOncePerCycle(vmstatText_, vmstat_, "/proc/vmstat", procFileLimit));
}

ProcessReading LinuxTirelPlatform::readProcess(std::int32_t pid) { return processes_.read(pid); }

std::vector<double> LinuxTirelPlatform::loadAverages() {
    double values[3] = {};
    const int count = ::getloadavg(values, 3);
    // getloadavg returns -1 on failure and may fill fewer than three values; only the filled ones
    // are passed on.
    if (count <= 0) return {};
    return std::vector<double>(values, values + count);
}

// Wall-clock time minus the time since boot, suspended time included: 1700000000 - 3600 gives
// 1699996400. The clocks are read one after the other and the wall clock can be set, so two calls
// may differ slightly or by a whole clock change.
std::optional<double> LinuxTirelPlatform::bootTime() { return seconds(CLOCK_REALTIME) - seconds(CLOCK_BOOTTIME); }

std::optional<FileSystemCapacity> LinuxTirelPlatform::rootCapacity() {
    struct statvfs root {};
    if (::statvfs("/", &root) != 0) return std::nullopt;
    // The block counts are in units of f_frsize, not f_bsize. f_bavail leaves out the blocks
    // reserved for root, which f_bfree includes. Each of the three is absent by itself if it
    // overflows.
    return FileSystemCapacity{product(root.f_blocks, root.f_frsize), product(root.f_bavail, root.f_frsize),
                              product(root.f_bfree, root.f_frsize)};
}

std::optional<int> LinuxTirelPlatform::thermalState() { return thermal_.state(); }

std::optional<bool> LinuxTirelPlatform::lowPowerMode() { return LowPowerReader::lowPowerMode(); }

// Link and address readings share one watch, so whichever of them notices a change must drop both
// caches; otherwise the other could go on serving old data.
void LinuxTirelPlatform::noteRouteChanges() {
    if (!routeChanges_.changed()) return;
    linksKnown_ = false;
    addresses_.reset();
}

// Names, flags and counters come from a link dump only when a link changed: a dump of the
// counters alone costs the kernel a quarter of it.
std::vector<InterfaceStatistics> LinuxTirelPlatform::interfaceStatistics() {
    noteRouteChanges();
    // Counters alone are enough only while the kept links are current. If the counter dump does
    // not match them, the full dump below takes its place in the same call.
    if (linksKnown_ && linkCountersAnswer_)
        if (auto counters = readLinkCounters()) return std::move(*counters);
    return readLinks();
}

// Asks for whole links and rebuilds the kept ones from the answer, in a local map first so that a
// broken dump never mixes with older links.
std::vector<InterfaceStatistics> LinuxTirelPlatform::readLinks() {
    std::vector<InterfaceStatistics> result;
    std::map<std::int32_t, KnownLink> links;
    // Leaves room for the netlink header in front of the ifinfomsg; message type and flags go to
    // exchange separately.
    std::string request(NLMSG_HDRLEN, '\0');
    ifinfomsg info{};
    info.ifi_family = AF_UNSPEC;
    request.append(reinterpret_cast<const char*>(&info), sizeof info);
    const bool complete = route_.exchange(request, RTM_GETLINK, NLM_F_DUMP, [&](const NetlinkMessages::Message& m) {
        const auto link = RouteLinkParser::parse(m);
        if (!link) return;
        // The entry is made before the name is judged. A link that is not shown must still be
        // known, because readLinkCounters compares its count of links with the size of this map.
        KnownLink& known = links[link->index];
        // The name becomes part of a path below /sys/class/net, and these names would lead to
        // another folder.
        if (link->name == "." || link->name == ".." || link->name.find('/') != std::string::npos) return;
        InterfaceStatistics statistics;
        statistics.name = link->name;
        statistics.up = (link->flags & IFF_UP) != 0;
        statistics.loopback = (link->flags & IFF_LOOPBACK) != 0;
        // The device entry exists for interfaces backed by hardware; loopback, bridges and similar
        // virtual ones have none.
        statistics.physical = classNet_.valid() && KernelFiles::exists(classNet_.get(), link->name + "/device");
        statistics.received = link->received;
        statistics.sent = link->sent;
        known = {statistics, true};
        result.push_back(std::move(statistics));
    });
    // A partial list would look as if interfaces had vanished, so an incomplete dump gives an
    // empty one and leaves no links known.
    if (!complete) result.clear();
    links_ = complete ? std::move(links) : std::map<std::int32_t, KnownLink>{};
    // Without a working watch a change would go unnoticed, so the links are never taken as known
    // and each call makes a full dump.
    linksKnown_ = complete && routeChanges_.valid();
    return result;
}

// Absent when the dump fails or names a link the last link dump did not: then the links
// are read again.
std::optional<std::vector<InterfaceStatistics>> LinuxTirelPlatform::readLinkCounters() {
    std::string request(NLMSG_HDRLEN, '\0');
    if_stats_msg header{};
    header.family = AF_UNSPEC;
    // Limits the answer to the 64-bit counters, which is what makes this dump cheaper than whole
    // links.
    header.filter_mask = IFLA_STATS_FILTER_BIT(IFLA_STATS_LINK_64);
    request.append(reinterpret_cast<const char*>(&header), sizeof header);
    std::vector<InterfaceStatistics> result;
    std::size_t seen = 0;
    bool known = true;
    const bool complete = route_.exchange(request, RTM_GETSTATS, NLM_F_DUMP, [&](const NetlinkMessages::Message& m) {
        const auto counters = RouteLinkParser::parseCounters(m);
        if (!counters) return;
        const auto link = links_.find(counters->index);
        // A link the last full dump did not have. The flag is noted and the dump runs on to its
        // end, since the callback cannot stop it.
        if (link == links_.end()) {
            known = false;
            return;
        }
        // Counted before the listed check, so hidden links take part in the comparison below.
        ++seen;
        if (!link->second.listed) return;
        // Copies name and flags from the kept link and replaces only the two counters; the kept
        // entry stays as the dump left it.
        InterfaceStatistics statistics = link->second.statistics;
        statistics.received = counters->received;
        statistics.sent = counters->sent;
        result.push_back(std::move(statistics));
    });
    // A kernel without counter dumps (before 4.7) is asked for whole links from then on.
    if (!complete && seen == 0) linkCountersAnswer_ = false;
    // Also catches a link that has gone: with three kept links and two in the dump, seen is 2, and
    // the caller reads whole links again.
    if (!complete || !known || seen != links_.size()) return std::nullopt;
    return result;
}

// Kept between calls until a route change, so most calls need no getifaddrs at all when the watch
// works.
std::optional<std::vector<InterfaceAddressEntry>> LinuxTirelPlatform::interfaceAddresses() {
    noteRouteChanges();
    if (addresses_) return addresses_;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return std::nullopt;
    std::vector<InterfaceAddressEntry> result;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // getifaddrs may list an interface without an address, and the family below is read
        // through that pointer.
        if (!entry->ifa_name || !entry->ifa_addr) continue;
        InterfaceAddressEntry address;
        address.interface = entry->ifa_name;
        const int family = entry->ifa_addr->sa_family;
        address.family = family == AF_INET    ? AddressFamily::ipv4
                         : family == AF_INET6 ? AddressFamily::ipv6
                                              : AddressFamily::other;
        // Entries of other families, such as packet addresses, stay in the result with no host
        // text.
        if (address.family != AddressFamily::other) {
            // getnameinfo needs the size of the family's own address structure, which ifaddrs does
            // not carry.
            const socklen_t length = family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
            char host[NI_MAXHOST] = {};
            // NI_NUMERICHOST keeps this to formatting the address, with no name lookup that could
            // block.
            if (::getnameinfo(entry->ifa_addr, length, host, sizeof host, nullptr, 0, NI_NUMERICHOST) == 0)
                address.numericHost = host;
        }
        result.push_back(std::move(address));
    }
    ::freeifaddrs(list);
    // Kept only when a change would be noticed; otherwise the next call asks the system again.
    if (routeChanges_.valid()) addresses_ = result;
    return result;
}

std::optional<PowerSources> LinuxTirelPlatform::powerSources() {
    return PowerSupplyReader::powerSources("/sys/class/power_supply", powerAttributes_);
}

std::vector<GPUDevice> LinuxTirelPlatform::gpus() {
    // The monotonic clock does not jump when the wall clock is set, so differences between the
    // times handed over stay meaningful.
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return gpus_.gpus(std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec));
}

std::optional<std::vector<BatteryCycleReport>> LinuxTirelPlatform::batteryCycleReports() {
    return PowerSupplyReader::cycleReports("/sys/class/power_supply");
}

std::optional<std::vector<MountedVolume>> LinuxTirelPlatform::mountedVolumes() {
    // Opened for each call and not kept, unlike the files shared within a cycle.
    const auto text = KernelFiles::read(AT_FDCWD, "/proc/self/mountinfo", procFileLimit);
    if (!text) return std::nullopt;
    return VolumeReader::volumes(MountInfoParser::parse(*text));
}

std::optional<std::vector<BlockStorageDevice>> LinuxTirelPlatform::blockStorageDevices() {
    // vmStatistics looks for zram disks in this same text, so one read serves both in a cycle.
    const auto text = readOncePerCycle(diskstatsText_, diskstats_, "/proc/diskstats", procFileLimit);
    if (!text) return std::nullopt;
    return blockDevices_.devices(BlockDeviceTable::parseDiskStats(*text));
}

std::vector<WirelessInterface> LinuxTirelPlatform::wirelessInterfaces() { return wireless_.interfaces(); }

PerformanceLevels LinuxTirelPlatform::performanceLevels() { return topology_.levels(); }

} // namespace quarno
