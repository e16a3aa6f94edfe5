#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace quarno {

// The case named by a raw value; specialised next to each enumeration.
template <typename E>
std::optional<E> fromRaw(std::string_view raw);

namespace RawEnum {

// The case whose raw value is `raw` in a table listing the raw values in case order.
template <typename E, std::size_t N>
constexpr std::optional<E> find(const std::array<std::string_view, N>& values, std::string_view raw) {
    for (std::size_t index = 0; index < N; ++index)
        if (values[index] == raw) return static_cast<E>(index);
    return std::nullopt;
}

} // namespace RawEnum
} // namespace quarno
