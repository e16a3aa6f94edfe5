#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace quarno {

// A typed value of a device description (power source, GPU, disk). The readers check
// the type of every value they take: a Boolean is never read as a number, and a value of
// the wrong type counts as missing. Numbers are whole counters or doubles.
using PropertyValue = std::variant<bool, std::uint64_t, double, std::string>;

// The value as a double when it is a number (not a Boolean).
inline std::optional<double> numberValue(const std::optional<PropertyValue>& value) {
    if (!value) return std::nullopt;
    if (const auto* whole = std::get_if<std::uint64_t>(&*value)) return static_cast<double>(*whole);
    if (const auto* real = std::get_if<double>(&*value)) return *real;
    return std::nullopt;
}

inline std::optional<bool> booleanValue(const std::optional<PropertyValue>& value) {
    if (!value) return std::nullopt;
    if (const auto* flag = std::get_if<bool>(&*value)) return *flag;
    return std::nullopt;
}

inline const std::string* stringValue(const std::optional<PropertyValue>& value) {
    return value ? std::get_if<std::string>(&*value) : nullptr;
}

} // namespace quarno
