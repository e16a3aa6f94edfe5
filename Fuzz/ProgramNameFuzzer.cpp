#include "FuzzRule.h"

#include "QuarnoTirelCore/Platform/Linux/ProcessRecordParser.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Input: the kernel's short name, a NUL, then the command line (NUL-separated arguments).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto split = input.find('\0');
    const auto shortName = input.substr(0, split);
    const auto commandLine = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    const auto name = quarno::ProcessRecordParser::programName(shortName, commandLine);
    if (name == shortName) return 0;
    // Anything else is the base name of the first argument: it begins with the short name
    // (which may hold blanks), then no path, no further argument, no blank.
    FUZZ_RULE(name.starts_with(shortName));
    FUZZ_RULE(name.find('/') == std::string_view::npos);
    FUZZ_RULE(name.find('\0') == std::string_view::npos);
    FUZZ_RULE(name.substr(shortName.size()).find(' ') == std::string_view::npos);
    FUZZ_RULE(commandLine.substr(0, commandLine.find('\0')).find(name) != std::string_view::npos);
    return 0;
}
