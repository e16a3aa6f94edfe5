/*
 * Gives arbitrary text to the parser of the newest process id, which must either refuse it or
 * return an id that is not negative and survives being printed and read again.
 */
#include "FuzzRule.h"

#include "QuarnoTirelCore/Platform/Linux/ProcessRecordParser.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto newest = quarno::ProcessRecordParser::parseNewestId(text);
    if (!newest) return 0;
    FUZZ_RULE(*newest >= 0);
    // Printed back in the kernel's form, the id reads the same.
    FUZZ_RULE(quarno::ProcessRecordParser::parseNewestId("0.00 0.00 0.00 1/1 " + std::to_string(*newest) + "\n") ==
              newest);
    return 0;
}
