/*
 * Parses the input as processor statistics and checks that the per-processor lists agree in
 * length.
 */
#include "FuzzRule.h"

#include "QuarnoTirelCore/Platform/Linux/ProcStatParser.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto result = quarno::ProcStatParser::parse(text);
    if (result.processors) {
        const auto& processors = *result.processors;
        // Four words per processor read whole, none after the first broken line.
        FUZZ_RULE(processors.words.size() == 4 * processors.processorIds.size());
        // Fewer ids than the count is allowed, since reading may stop early: three ids of eight
        // processors need twelve words.
        FUZZ_RULE(processors.processorIds.size() <= processors.count);
        FUZZ_RULE(processors.count > 0);
    }
    return 0;
}
