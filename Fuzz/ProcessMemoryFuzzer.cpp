/*
 * Parses the resident page count, prints it into a new record and checks that it survives the
 * round trip.
 */
#include "FuzzRule.h"

#include "QuarnoTirelCore/Platform/Linux/ProcessRecordParser.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto pages = quarno::ProcessRecordParser::parseResidentPages(text);
    if (!pages) return 0;
    // Printed back in the kernel's form, the resident size reads the same.
    const std::string printed = "1 " + std::to_string(*pages) + " 0 0 0 0 0\n";
    FUZZ_RULE(quarno::ProcessRecordParser::parseResidentPages(printed) == pages);
    return 0;
}
