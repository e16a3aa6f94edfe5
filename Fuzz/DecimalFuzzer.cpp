/*
 * Runs the same text through the decimal readers of TextFields and TextScan and compares each
 * result with one worked out from the text itself. Text that is not a plain number must be
 * refused, and a plain number may be refused only when it is long enough to overflow. The fraction
 * reader and the trimming are checked more loosely at the end.
 */
#include "FuzzRule.h"

#include "QuarnoTirelCore/Platform/Linux/TextScan.h"
#include "QuarnoTirelCore/TextFields.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool digitsOnly(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The number as printed, without the leading zeros the text may carry.
std::string canonical(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    std::string_view digits = negative ? text.substr(1) : text;
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    // Zero loses its sign here, since std::to_string prints it without one: "-000" becomes "0",
    // while "-007" becomes "-7".
    if (digits == "0") return "0";
    return (negative ? "-" : "") + std::string(digits);
}

template <typename Number>
void checkUnsigned(std::string_view text, const std::optional<Number>& value) {
    // Empty text and a leading sign count as not digits, so "", "+5" and "-5" must all be refused
    // by an unsigned reader.
    if (!digitsOnly(text)) {
        FUZZ_RULE(!value);
        return;
    }
    // Digits read whole unless they overflow; printed back they are the same number.
    const std::string expected = canonical(text);
    // The largest 64-bit value, 18446744073709551615, has 20 digits, so a number that is shorter
    // without its leading zeros always fits and must be read.
    if (value) FUZZ_RULE(std::to_string(*value) == expected);
    else FUZZ_RULE(expected.size() >= 20);
}

// The widest argument is the digit count of the type's largest value: 19 for 9223372036854775807,
// 10 for 2147483647. A positive number with fewer digits cannot overflow.
template <typename Number>
void checkSigned(std::string_view text, const std::optional<Number>& value, std::size_t widest) {
    const bool negative = !text.empty() && text.front() == '-';
    if (!digitsOnly(negative ? text.substr(1) : text)) {
        FUZZ_RULE(!value);
        return;
    }
    const std::string expected = canonical(text);
    if (value) FUZZ_RULE(std::to_string(*value) == expected || (expected == "-0" && *value == 0));
    else FUZZ_RULE(expected.size() >= widest);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    using namespace quarno;
    checkUnsigned(text, TextFields::unsignedDecimal(text));
    checkUnsigned(text, TextScan::unsignedNumber(text));
    checkSigned(text, TextFields::signedDecimal(text), 19);
    checkSigned(text, TextScan::signedNumber(text), 19);
    checkSigned(text, TextFields::signedDecimal32(text), 10);
    if (const auto fraction = TextScan::decimalFraction(text)) FUZZ_RULE(*fraction >= 0);
    const auto trimmed = TextFields::trimmed(text);
    constexpr std::string_view blanks = " \t\n\v\f\r";
    // The test for empty comes first because front() and back() of an empty view are undefined,
    // and text made only of blanks trims to nothing.
    FUZZ_RULE(trimmed.empty() || (blanks.find(trimmed.front()) == std::string_view::npos &&
                                  blanks.find(trimmed.back()) == std::string_view::npos));
    return 0;
}
