#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quarno::Utf8 {

// Decodes bytes as UTF-8, replacing every ill-formed sequence (the maximal subpart,
// as the Unicode standard recommends) with U+FFFD.
std::string repaired(std::string_view bytes);

// True when the bytes are well-formed UTF-8: no overlong forms, surrogates or
// code points above U+10FFFF.
bool isValid(std::string_view bytes);

// The bytes as text when they are well-formed UTF-8, else absent.
std::optional<std::string> strict(std::string_view bytes);

} // namespace quarno::Utf8
