/*
 * Checks that a zram usage figure accepted from arbitrary bytes survives being printed and parsed
 * again.
 */
#include "FuzzRule.h"

#include "QuarnoTirelCore/Platform/Linux/MemInfoParser.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto used = quarno::MemInfoParser::parseZramMemoryUsed(text);
    if (!used) return 0;
    // The value goes back as the third of five columns: 4096 is printed as "0 0 4096 0 0" and must
    // read as 4096.
    FUZZ_RULE(quarno::MemInfoParser::parseZramMemoryUsed("0 0 " + std::to_string(*used) + " 0 0\n") == used);
    return 0;
}
