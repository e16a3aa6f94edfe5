/*
 * Parses the input as pressure text and, when a level comes back, checks that it is one of three
 * known values and that the text held the markers it must come from.
 */
#include "FuzzRule.h"

#include "QuarnoTirelCore/Platform/Linux/PressureParser.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto level = quarno::PressureParser::parse(text);
    // Text without a level is a normal outcome, so nothing more is checked.
    if (!level) return 0;
    using quarno::MemoryPressureLevel;
    FUZZ_RULE(*level == MemoryPressureLevel::normal || *level == MemoryPressureLevel::warning ||
              *level == MemoryPressureLevel::critical);
    // Only a "some" line with an average gives a level.
    FUZZ_RULE(text.find("some") != std::string_view::npos && text.find("avg10=") != std::string_view::npos);
    return 0;
}
