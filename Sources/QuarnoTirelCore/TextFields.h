#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quarno::TextFields {

// Strict base-10 numbers: the whole text must be digits (a leading "-" only where the
// type is signed); blanks, "+", hex and empty text are refused, as is overflow.
std::optional<std::uint64_t> unsignedDecimal(std::string_view text);
std::optional<std::int64_t> signedDecimal(std::string_view text);
std::optional<std::int32_t> signedDecimal32(std::string_view text);

// The text without the given characters at either end.
std::string_view trimmed(std::string_view text, std::string_view characters = " \t\n\v\f\r");

} // namespace quarno::TextFields
