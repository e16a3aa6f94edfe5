/*
 * Parses arbitrary text as disk statistics, checks that each device name can serve as a single
 * path component, then prints the entries and parses them again. The second reading must match the
 * first entry by entry.
 */
#include "FuzzRule.h"

#include "QuarnoTirelCore/Platform/Linux/BlockDeviceTable.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto stats = quarno::BlockDeviceTable::parseDiskStats(text);
    std::string printed;
    for (const auto& stat : stats) {
        // The name becomes part of a /sys/block path.
        FUZZ_RULE(!stat.name.empty() && stat.name != "." && stat.name != "..");
        FUZZ_RULE(stat.name.find('/') == std::string::npos && stat.name.find('\0') == std::string::npos);
        // After the name, sectors read is the third number and sectors written the seventh. The
        // zeros only hold the places of the counters between and after them.
        printed += std::to_string(stat.major) + " " + std::to_string(stat.minor) + " " + stat.name + " 0 0 " +
                   std::to_string(stat.sectorsRead) + " 0 0 0 " + std::to_string(stat.sectorsWritten) + " 0 0 0 0\n";
    }
    const auto again = quarno::BlockDeviceTable::parseDiskStats(printed);
    // Equal sizes come first, since the loop below indexes both lists with one counter.
    FUZZ_RULE(again.size() == stats.size());
    for (std::size_t i = 0; i < stats.size(); ++i)
        FUZZ_RULE(again[i].major == stats[i].major && again[i].minor == stats[i].minor &&
                  again[i].name == stats[i].name && again[i].sectorsRead == stats[i].sectorsRead &&
                  again[i].sectorsWritten == stats[i].sectorsWritten);
    return 0;
}
