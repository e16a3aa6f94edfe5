#pragma once

#include "QuarnoTirelCore/Platform/TirelPlatformReadings.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace quarno::MemInfoParser {

// The /proc/meminfo values the sampler uses, in bytes; a missing line is absent.
struct MemInfo {
    std::optional<std::uint64_t> total, free, available, unevictable, slabUnreclaimable, kernelStack, pageTables,
        perCPU, zswap, swapTotal, swapFree;
};

// Each meminfo line the sampler reads, by its name, and the value it fills.
inline constexpr std::pair<std::string_view, std::optional<std::uint64_t> MemInfo::*> memInfoLines[] = {
    {"MemTotal", &MemInfo::total},
    {"MemFree", &MemInfo::free},
    {"MemAvailable", &MemInfo::available},
    {"Unevictable", &MemInfo::unevictable},
    {"SUnreclaim", &MemInfo::slabUnreclaimable},
    {"KernelStack", &MemInfo::kernelStack},
    {"PageTables", &MemInfo::pageTables},
    {"Percpu", &MemInfo::perCPU},
    {"Zswap", &MemInfo::zswap},
    {"SwapTotal", &MemInfo::swapTotal},
    {"SwapFree", &MemInfo::swapFree},
};

struct PagingCounters {
    std::uint64_t pagedInKiB = 0, pagedOutKiB = 0, swappedIn = 0, swappedOut = 0;
};

MemInfo parseMemInfo(std::string_view text);
// pgpgin, pgpgout (KiB of block I/O) and pswpin, pswpout (pages) of /proc/vmstat; all four required.
std::optional<PagingCounters> parseVMStat(std::string_view text);
// A count of /proc/vmstat that grows whenever the kernel changes the resident size of
// processes that are not running: pages reclaimed (pgsteal_anon and pgsteal_file, on older
// kernels pgsteal_kswapd, pgsteal_direct and pgsteal_khugepaged), lazily freed pages
// released and pages gathered into huge pages. Absent without any reclaim counter.
std::optional<std::uint64_t> parseReclaimCount(std::string_view text);
// The memory a zram device uses (third field of its mm_stat), in bytes.
std::optional<std::uint64_t> parseZramMemoryUsed(std::string_view text);

// Memory in use (total - available) split so that the parts add up to it: wired is the
// kernel's unmovable memory, compressed is what zswap and zram hold, active the rest.
// Absent without total, free and available.
std::optional<VMStatistics> statistics(const MemInfo& info, const PagingCounters& paging, std::uint64_t zramUsed,
                                       std::uint64_t pageSize);

std::optional<SwapUsage> swap(const MemInfo& info);

} // namespace quarno::MemInfoParser
