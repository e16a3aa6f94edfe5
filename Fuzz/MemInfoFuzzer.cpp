/*
 * Checks the meminfo parser by printing what it read and parsing that again, then checks the
 * memory and swap figures derived from the same values. The table memInfoLines drives both the
 * printer and the comparison, so a line added to it is covered by both.
 */
#include "FuzzRule.h"

#include "QuarnoTirelCore/Platform/Linux/MemInfoParser.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using quarno::MemInfoParser::MemInfo;

// The values as meminfo lines: in kB where they are whole kibibytes, else without a unit.
std::string printed(const MemInfo& info) {
    std::string text;
    for (const auto& [name, member] : quarno::MemInfoParser::memInfoLines) {
        const auto& value = info.*member;
        if (!value) continue;
        text += std::string(name) + ":  ";
        // 2048 prints as "2 kB", 1000 as "1000" and zero as "0 kB", so no value is rounded.
        text += *value % 1024 == 0 ? std::to_string(*value / 1024) + " kB\n" : std::to_string(*value) + "\n";
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto info = quarno::MemInfoParser::parseMemInfo(text);
    const auto again = quarno::MemInfoParser::parseMemInfo(printed(info));
    // Values are compared as optionals: one missing at first must stay missing.
    for (const auto& [name, member] : quarno::MemInfoParser::memInfoLines) FUZZ_RULE(info.*member == again.*member);

    const quarno::MemInfoParser::PagingCounters paging{1, 2, 3, 4};
    // Each input byte counts as 1 TiB, so the compressed size soon exceeds the memory in use and
    // its limit is put to the test.
    const auto zram = static_cast<std::uint64_t>(size) << 40;
    if (const auto statistics = quarno::MemInfoParser::statistics(info, paging, zram, 4096)) {
        // The parts of memory in use add up to it, without wrapping.
        const std::uint64_t inUse = *info.total > *info.available ? *info.total - *info.available : 0;
        FUZZ_RULE(statistics->wiredBytes <= inUse);
        // The rule above has shown that wired does not exceed the memory in use, so this
        // subtraction cannot wrap.
        FUZZ_RULE(statistics->compressedBytes <= inUse - statistics->wiredBytes);
        FUZZ_RULE(statistics->activeBytes + statistics->wiredBytes + statistics->compressedBytes == inUse);
        FUZZ_RULE(statistics->freeBytes == *info.free);
    }
    if (const auto swap = quarno::MemInfoParser::swap(info)) {
        FUZZ_RULE(swap->used <= swap->total);
    }
    return 0;
}
