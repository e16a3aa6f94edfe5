#pragma once

#include <optional>
#include <string_view>

namespace quarno {

// Reads an enumeration back from its stored raw value: an exact, case-sensitive match,
// anything else is absent. Each enumeration with raw values specialises it.
template <typename Enumeration>
std::optional<Enumeration> fromRaw(std::string_view raw);

} // namespace quarno
