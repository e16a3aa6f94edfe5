/*
 * Checks the UTF-8 helpers against a separate validator. The validity test must agree with it on
 * every input, repaired text must pass it, and the strict conversion must succeed for exactly the
 * valid inputs and return them unchanged.
 */
#include "FuzzRule.h"

#include "QuarnoFoundation/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Well-formed UTF-8 by the table of the Unicode standard (3.9, table 3-7), written apart
// from the code under test.
bool wellFormed(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t i = 0;
    const std::size_t n = text.size();
    // The position is tested before the byte is read, so a sequence cut off at the end of the text
    // fails instead of reading past it.
    auto within = [&](std::size_t at, unsigned lowest, unsigned highest) {
        return at < n && bytes[at] >= lowest && bytes[at] <= highest;
    };
    while (i < n) {
        // The lead byte picks the length and the range of the second byte. C0 and C1 match no
        // branch; E0 and F0 raise the lower bound to exclude overlong forms, ED stops at 9F to
        // exclude surrogates, and F4 stops at 8F to stay within U+10FFFF. So E2 82 AC advances by
        // three, while ED A0 80 returns false.
        const unsigned b = bytes[i];
        if (b <= 0x7F) i += 1;
        else if (b >= 0xC2 && b <= 0xDF && within(i + 1, 0x80, 0xBF)) i += 2;
        else if (b == 0xE0 && within(i + 1, 0xA0, 0xBF) && within(i + 2, 0x80, 0xBF)) i += 3;
        else if (((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) && within(i + 1, 0x80, 0xBF) &&
                 within(i + 2, 0x80, 0xBF))
            i += 3;
        else if (b == 0xED && within(i + 1, 0x80, 0x9F) && within(i + 2, 0x80, 0xBF)) i += 3;
        else if (b == 0xF0 && within(i + 1, 0x90, 0xBF) && within(i + 2, 0x80, 0xBF) && within(i + 3, 0x80, 0xBF))
            i += 4;
        else if (b >= 0xF1 && b <= 0xF3 && within(i + 1, 0x80, 0xBF) && within(i + 2, 0x80, 0xBF) &&
                 within(i + 3, 0x80, 0xBF))
            i += 4;
        else if (b == 0xF4 && within(i + 1, 0x80, 0x8F) && within(i + 2, 0x80, 0xBF) && within(i + 3, 0x80, 0xBF))
            i += 4;
        else return false;
    }
    // Empty text never enters the loop and counts as well formed.
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    using namespace quarno;
    const bool valid = Utf8::isValid(bytes);
    FUZZ_RULE(valid == wellFormed(bytes));
    const std::string repaired = Utf8::repaired(bytes);
    // The result is judged by the local validator, so a mistake shared by the library's own
    // functions cannot pass unseen.
    FUZZ_RULE(wellFormed(repaired));
    // Repair leaves good text alone, and a second repair changes nothing.
    if (valid) FUZZ_RULE(repaired == bytes);
    FUZZ_RULE(Utf8::repaired(repaired) == repaired);
    // Each ill-formed byte gives at most one replacement (three bytes).
    FUZZ_RULE(repaired.size() <= 3 * bytes.size());
    const auto strict = Utf8::strict(bytes);
    FUZZ_RULE(strict.has_value() == valid);
    if (strict) FUZZ_RULE(*strict == bytes);
    return 0;
}
