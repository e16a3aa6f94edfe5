/*
 * Parses the input as a table of per-process network counters, checks each row, then prints the
 * rows as a new table that must parse to an equal result.
 */
#include "FuzzRule.h"

#include "QuarnoFoundation/Utf8.h"
#include "QuarnoTirelCore/ProcessNetworkParser.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto counters = quarno::ProcessNetworkParser::parse(bytes);
    if (!counters) return 0;
    FUZZ_RULE(quarno::Utf8::isValid(bytes));
    std::set<std::int32_t> pids;
    std::string printed = ",bytes_in,bytes_out,\n";
    for (const auto& counter : *counters) {
        // insert reports false for a pid already in the set, so this also rejects duplicate rows.
        FUZZ_RULE(counter.pid > 0 && pids.insert(counter.pid).second);
        FUZZ_RULE(!counter.name.empty());
        // Name and pid share the first column: "a.b" with pid 7 prints as "a.b.7", so the pid
        // follows the last dot.
        printed += counter.name + "." + std::to_string(counter.pid) + "," + std::to_string(counter.counters.received) +
                   "," + std::to_string(counter.counters.sent) + ",\n";
    }
    // Written back as a snapshot, the rows read the same.
    FUZZ_RULE(quarno::ProcessNetworkParser::parse(printed) == counters);
    return 0;
}
