/*
 * Feeds arbitrary bytes to the two vmstat readers of MemInfoParser and checks a round trip:
 * whatever was accepted is printed back in plain form, parsed again and must give equal values.
 * Rejected input ends the run with 0, since refusing text is a valid outcome.
 */
#include "FuzzRule.h"

#include "QuarnoTirelCore/Platform/Linux/MemInfoParser.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The view covers exactly `size` bytes; the input carries no terminating null, so nothing here
    // may treat it as a C string.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The reclaim count printed back as one counter reads the same.
    if (const auto reclaimed = quarno::MemInfoParser::parseReclaimCount(text))
        FUZZ_RULE(quarno::MemInfoParser::parseReclaimCount("pgsteal_anon " + std::to_string(*reclaimed) +
                                                           "\npgsteal_file 0\n") == reclaimed);
    const auto counters = quarno::MemInfoParser::parseVMStat(text);
    if (!counters) return 0;
    const std::string printed =
        "pgpgin " + std::to_string(counters->pagedInKiB) + "\npgpgout " + std::to_string(counters->pagedOutKiB) +
        "\npswpin " + std::to_string(counters->swappedIn) + "\npswpout " + std::to_string(counters->swappedOut) + "\n";
    const auto again = quarno::MemInfoParser::parseVMStat(printed);
    // `again` is tested first, so a refused reprint breaks the rule instead of being dereferenced.
    FUZZ_RULE(again && again->pagedInKiB == counters->pagedInKiB && again->pagedOutKiB == counters->pagedOutKiB &&
              again->swappedIn == counters->swappedIn && again->swappedOut == counters->swappedOut);
    return 0;
}
