/*
 * Parses the input as a process I/O record, prints the two counters as a fresh record and checks
 * that parsing it gives the same pair.
 */
#include "FuzzRule.h"

#include "QuarnoTirelCore/Platform/Linux/ProcessRecordParser.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto bytes = quarno::ProcessRecordParser::parseIO(text);
    if (!bytes) return 0;
    // Printed back in the kernel's form, the two counters read the same.
    const std::string printed =
        "read_bytes: " + std::to_string(bytes->read) + "\nwrite_bytes: " + std::to_string(bytes->written) + "\n";
    // Unlike the input, this record has only the two lines in use, so it must always parse, even
    // with zero or the largest counters.
    const auto again = quarno::ProcessRecordParser::parseIO(printed);
    FUZZ_RULE(again && again->read == bytes->read && again->written == bytes->written);
    return 0;
}
