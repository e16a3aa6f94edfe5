/*
 * Parses a process stat record and checks the name against a separate search for its brackets.
 */
#include "FuzzRule.h"

#include "QuarnoTirelCore/Platform/Linux/ProcessRecordParser.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto stat = quarno::ProcessRecordParser::parseStat(text);
    if (!stat) return 0;
    // The name lies inside the text, between the first "(" and the last ")".
    FUZZ_RULE(stat->name.data() >= text.data() && stat->name.data() + stat->name.size() <= text.data() + text.size());
    const auto open = text.find('(');
    // A name may itself hold brackets, so the last ")" ends it: "7 (a) b) S" gives "a) b".
    const auto close = text.rfind(')');
    FUZZ_RULE(open != std::string_view::npos && close != std::string_view::npos);
    FUZZ_RULE(stat->name == text.substr(open + 1, close - open - 1));
    // The cast matters because isalpha is undefined for negative char values.
    FUZZ_RULE(std::isalpha(static_cast<unsigned char>(stat->state)));
    return 0;
}
