/*
 * Turns the text of meminfo, vmstat and mm_stat into numbers and combines them into memory and
 * swap figures. The parsers leave a value absent when its line is missing or malformed, and
 * statistics and swap then decide which values they cannot do without. Nothing here reads a file
 * or keeps state. Sums saturate and parts are capped, so odd input cannot make an unsigned figure
 * wrap.
 */
#include "QuarnoTirelCore/Platform/Linux/MemInfoParser.h"

#include "QuarnoFoundation/NumericCast.h"
#include "QuarnoTirelCore/Platform/Linux/TextScan.h"

#include <algorithm>

namespace quarno::MemInfoParser {
namespace {

// Takes the text after the colon: "16384 kB" gives 16777216 and a number without a unit is kept as
// it is. Another unit, a third field or an overflow gives nothing.
std::optional<std::uint64_t> kibibytes(std::string_view rest) {
    const auto number = TextScan::unsignedNumber(TextScan::nextField(rest));
    const auto unit = TextScan::nextField(rest);
    if (!number || (unit != "kB" && !unit.empty()) || !TextScan::nextField(rest).empty()) return std::nullopt;
    return unit.empty() ? number : TextScan::checkedMultiply(*number, 1024);
}

} // namespace

MemInfo parseMemInfo(std::string_view text) {
    MemInfo info;
    while (!text.empty()) {
        const auto line = TextScan::nextLine(text);
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const auto key = line.substr(0, colon);
        // The first usable line of a name wins. A malformed one leaves the member absent, so a
        // later line of that name may still fill it.
        for (const auto& [name, member] : memInfoLines)
            if (key == name && !(info.*member)) info.*member = kibibytes(line.substr(colon + 1));
    }
    return info;
}

std::optional<PagingCounters> parseVMStat(std::string_view text) {
    std::optional<std::uint64_t> in, out, swapIn, swapOut;
    while (!text.empty()) {
        auto rest = TextScan::nextLine(text);
        const auto key = TextScan::nextField(rest);
        const auto value = TextScan::unsignedNumber(TextScan::nextField(rest));
        if (key == "pgpgin") in = value;
        else if (key == "pgpgout") out = value;
        else if (key == "pswpin") swapIn = value;
        else if (key == "pswpout") swapOut = value;
    }
    // With one counter missing, the others would look like complete paging activity, so none is
    // returned.
    if (!in || !out || !swapIn || !swapOut) return std::nullopt;
    return PagingCounters{*in, *out, *swapIn, *swapOut};
}

// Adds the counters in two alternative groups, by page type and by reclaimer, and uses only one of
// them, since both count the same pages.
std::optional<std::uint64_t> parseReclaimCount(std::string_view text) {
    std::optional<std::uint64_t> byType, byReclaimer, others;
    bool malformed = false;
    const auto add = [&](std::optional<std::uint64_t>& sum, std::string_view field) {
        const auto value = TextScan::unsignedNumber(field);
        // One unreadable counter voids the whole result: a sum without it would seem to drop and
        // rise again between readings.
        if (!value) malformed = true;
        else sum = saturatingAdd(sum.value_or(0), *value);
    };
    while (!text.empty()) {
        auto rest = TextScan::nextLine(text);
        const auto key = TextScan::nextField(rest);
        if (key == "pgsteal_anon" || key == "pgsteal_file") add(byType, TextScan::nextField(rest));
        else if (key == "pgsteal_kswapd" || key == "pgsteal_direct" || key == "pgsteal_khugepaged")
            add(byReclaimer, TextScan::nextField(rest));
        else if (key == "pglazyfreed" || key == "thp_collapse_alloc") add(others, TextScan::nextField(rest));
    }
    // The counts by type include every reclaimer, a memory group's own as well.
    const auto reclaimed = byType ? byType : byReclaimer;
    if (malformed || !reclaimed) return std::nullopt;
    // With 100 anonymous and 50 file pages reclaimed and 7 lazily freed, the count is 157,
    // whatever the reclaimer lines say.
    return saturatingAdd(*reclaimed, others.value_or(0));
}

std::optional<std::uint64_t> parseZramMemoryUsed(std::string_view text) {
    // Each call moves the text past one field, so these two drop the fields before the wanted one.
    TextScan::nextField(text);
    TextScan::nextField(text);
    return TextScan::unsignedNumber(TextScan::nextField(text));
}

// Each part is capped by what the parts before it left. Total 1000 and available 400 give 600 in
// use; wired 250 and compressed 100 leave 250 active. A wired sum of 700 is cut to 600 and leaves
// 0 for the others.
std::optional<VMStatistics> statistics(const MemInfo& info, const PagingCounters& paging, std::uint64_t zramUsed,
                                       std::uint64_t pageSize) {
    if (!info.total || !info.free || !info.available || pageSize == 0) return std::nullopt;
    const auto value = [](const std::optional<std::uint64_t>& v) { return v.value_or(0); };
    // An available figure above the total gives 0 in use instead of wrapping.
    const std::uint64_t inUse = *info.total > *info.available ? *info.total - *info.available : 0;
    const std::uint64_t wiredSum =
        saturatingAdd(saturatingAdd(saturatingAdd(value(info.unevictable), value(info.slabUnreclaimable)),
                                    saturatingAdd(value(info.kernelStack), value(info.pageTables))),
                      value(info.perCPU));
    VMStatistics result;
    result.wiredBytes = std::min(wiredSum, inUse);
    result.compressedBytes = std::min(saturatingAdd(value(info.zswap), zramUsed), inUse - result.wiredBytes);
    result.activeBytes = inUse - result.wiredBytes - result.compressedBytes;
    result.freeBytes = *info.free;
    // Block I/O is counted in KiB, swap in pages, so only the former is converted: 8 KiB are 2
    // pages of 4096 bytes.
    result.pageIns = TextScan::saturatingMultiply(paging.pagedInKiB, 1024) / pageSize;
    result.pageOuts = TextScan::saturatingMultiply(paging.pagedOutKiB, 1024) / pageSize;
    result.swapIns = paging.swappedIn;
    result.swapOuts = paging.swappedOut;
    result.pageSize = pageSize;
    return result;
}

std::optional<SwapUsage> swap(const MemInfo& info) {
    if (!info.swapTotal || !info.swapFree) return std::nullopt;
    // Caps free swap at the total, so the used amount cannot wrap below zero.
    const auto free = std::min(*info.swapFree, *info.swapTotal);
    return SwapUsage{*info.swapTotal - free, *info.swapTotal};
}

} // namespace quarno::MemInfoParser
