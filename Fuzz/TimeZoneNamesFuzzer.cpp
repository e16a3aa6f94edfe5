/*
 * Extracts zone names from compact time zone source text and compares their number with a separate
 * count of the lines that could supply one.
 */
#include "FuzzRule.h"

#include "QuarnoTirelCore/TimeZoneNames.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto names = quarno::TimeZoneNames::fromCompactSource(text);
    // Every zone and link line names one entry; a name is one word.
    std::size_t lines = 0;
    std::string_view rest = text;
    // Each pass removes one line with its newline; a last line without one takes the rest, so the
    // loop ends.
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        const auto line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        // This is an upper bound, not an exact count: "Z A" and "L A B" allow at most two names.
        if (line.starts_with("Z") || line.starts_with("L") || (!line.empty() && blank(line.front()))) ++lines;
    }
    FUZZ_RULE(names.size() <= lines);
    FUZZ_RULE(!names.contains(""));
    FUZZ_RULE(!names.contains(" ") && !names.contains("\t"));
    return 0;
}
