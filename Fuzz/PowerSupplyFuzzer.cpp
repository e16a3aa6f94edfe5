/*
 * Builds a folder of attribute files from the input and reads it twice, once for power sources and
 * once for cycle reports. The rules check that the fields of one source agree with each other and
 * with the providing type of the whole result, and that both readers see the same number of
 * supplies.
 */
#include "AttributeTree.h"
#include "FuzzRule.h"

#include "QuarnoTirelCore/Platform/Linux/PowerSupplyReader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

// Input: a power_supply folder, one "supply/attribute=value" line per file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& tree = quarno::fuzz::AttributeTree::shared();
    tree.build(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto sources = quarno::PowerSupplyReader::powerSources(tree.root());
    FUZZ_RULE(sources.has_value());
    if (sources->providingType)
        FUZZ_RULE(*sources->providingType == "AC Power" || *sources->providingType == "UPS Power" ||
                  *sources->providingType == "Battery Power");
    for (const auto& source : sources->sources) {
        // A capacity is a whole percentage or the kernel's negative "unknown", out of 100.
        if (source.currentCapacity) {
            // std::get throws if the maximum is not held as an unsigned integer, so the stored
            // type is checked along with the value.
            FUZZ_RULE(source.maxCapacity && std::get<std::uint64_t>(*source.maxCapacity) == 100);
            if (const auto* negative = std::get_if<double>(&*source.currentCapacity)) FUZZ_RULE(*negative <= 0);
        }
        // The two charging flags come as a pair: both known or both absent.
        FUZZ_RULE(source.isCharging.has_value() == source.isCharged.has_value());
        if (source.powerSourceState)
            FUZZ_RULE(std::get<std::string>(*source.powerSourceState) == *sources->providingType);
    }
    const auto cycles = quarno::PowerSupplyReader::cycleReports(tree.root());
    FUZZ_RULE(cycles && cycles->size() == sources->sources.size());
    return 0;
}
