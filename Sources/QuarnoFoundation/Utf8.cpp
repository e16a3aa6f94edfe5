/*
 * Walks the bytes one sequence at a time with sequenceAt. The repairing walk copies good sequences
 * and substitutes bad ones, the validity check stops at the first bad one, and the strict form
 * copies its input only after that check has passed.
 */
#include "QuarnoFoundation/Utf8.h"

#include <cstddef>
#include <cstdint>

namespace quarno::Utf8 {

namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD";

// Length of the well-formed sequence at `i`, or 0 with `consumed` set to the number
// of bytes of the maximal ill-formed subpart that one U+FFFD replaces.
std::size_t sequenceAt(std::string_view s, std::size_t i, std::size_t& consumed) {
    // Plain char may be signed, so the range comparisons below need the unsigned value.
    auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t lead = byte(i);
    consumed = 1;
    if (lead < 0x80) return 1;

    std::size_t length;
    std::uint8_t low = 0x80, high = 0xBF; // allowed range of the second byte
    // C0 and C1 could only begin overlong forms of ASCII, so two-byte leads start at C2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0, a second byte below A0 would be overlong: E0 80 80 would spell U+0000.
        if (lead == 0xE0) low = 0xA0;
        // ED A0 to ED BF would encode the surrogates U+D800 to U+DFFF.
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        // F4 90 would already lie above U+10FFFF.
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (i + k >= s.size()) return 0;
        const std::uint8_t b = byte(i + k);
        const std::uint8_t lo = k == 1 ? low : 0x80;
        const std::uint8_t hi = k == 1 ? high : 0xBF;
        if (b < lo || b > hi) return 0;
        // Counts the good prefix. For E2 82 41, 82 fits and makes this 2, then 41 fails, so one
        // replacement stands for E2 82 and the walk resumes at 41.
        consumed = k + 1;
    }
    return length;
}

} // namespace

std::string repaired(std::string_view bytes) {
    std::string out;
    // Only a first estimate: a single bad byte grows to the three bytes of the replacement.
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t consumed = 0;
        const std::size_t length = sequenceAt(bytes, i, consumed);
        if (length > 0) {
            out.append(bytes.substr(i, length));
            i += length;
        } else {
            out.append(replacement);
            i += consumed;
        }
    }
    return out;
}

bool isValid(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t consumed = 0;
        const std::size_t length = sequenceAt(bytes, i, consumed);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::optional<std::string> strict(std::string_view bytes) {
    if (!isValid(bytes)) return std::nullopt;
    return std::string(bytes);
}

} // namespace quarno::Utf8
