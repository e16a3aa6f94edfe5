/*
 * Turns the input into a printable command line under two length limits and checks the text byte
 * by byte; the user id parser is run only to see that it copes.
 */
#include "FuzzRule.h"

#include "QuarnoFoundation/Utf8.h"
#include "QuarnoTirelCore/Platform/Linux/ProcessRecordParser.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Input: a /proc/<pid>/cmdline or /proc/<pid>/status record of any process.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The limit of 3 makes even short inputs reach the cut, which 512 rarely would.
    for (const std::size_t limit : {std::size_t{512}, std::size_t{3}}) {
        const auto text = quarno::ProcessRecordParser::commandLineText(input, limit);
        // One well-formed line of at most `limit` characters.
        FUZZ_RULE(quarno::Utf8::isValid(text));
        std::size_t characters = 0;
        for (const char c : text) {
            FUZZ_RULE(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
            // Continuation bytes (10xxxxxx) are not counted, so C3 A9 is one character.
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
        }
        FUZZ_RULE(characters <= limit);
        // These are U+0085 and U+009B, control characters whose two bytes both pass the range test
        // above.
        FUZZ_RULE(text.find("\xC2\x85") == std::string::npos && text.find("\xC2\x9B") == std::string::npos);
    }
    (void)quarno::ProcessRecordParser::parseRealUid(input);
    return 0;
}
