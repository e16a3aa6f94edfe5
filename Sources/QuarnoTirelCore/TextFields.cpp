/*
 * Parses whole text fields as decimal integers of a given width and trims characters from both
 * ends of a view, without copying the text.
 */
#include "QuarnoTirelCore/TextFields.h"

#include <charconv>

namespace quarno::TextFields {

namespace {

template <typename Integer>
std::optional<Integer> decimal(std::string_view text) {
    Integer value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value, 10);
    // Parsing stops at the first character that does not fit, so "12x" gives 12 but leaves stop
    // before end and is refused.
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

} // namespace

std::optional<std::uint64_t> unsignedDecimal(std::string_view text) { return decimal<std::uint64_t>(text); }
std::optional<std::int64_t> signedDecimal(std::string_view text) { return decimal<std::int64_t>(text); }
std::optional<std::int32_t> signedDecimal32(std::string_view text) { return decimal<std::int32_t>(text); }

std::string_view trimmed(std::string_view text, std::string_view characters) {
    const auto first = text.find_first_not_of(characters);
    // Nothing but trimmed characters; past this point the backward search must find a match too.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(characters);
    return text.substr(first, last - first + 1);
}

} // namespace quarno::TextFields
