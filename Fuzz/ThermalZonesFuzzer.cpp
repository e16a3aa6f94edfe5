#include "AttributeTree.h"
#include "FuzzRule.h"

#include "QuarnoTirelCore/Platform/Linux/ThermalZones.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Input: a thermal class folder, one "thermal_zoneN/attribute=value" line per file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& tree = quarno::fuzz::AttributeTree::shared();
    tree.build(std::string_view(reinterpret_cast<const char*>(data), size));
    quarno::ThermalZones zones(tree.root(), 0);
    const auto state = zones.state();
    if (state) FUZZ_RULE(*state >= 0 && *state <= 3);
    // Read again with nothing changed, the state stays.
    FUZZ_RULE(zones.state() == state);
    return 0;
}
