#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace quarno {

// Range-checked conversions from double. A value that is not finite or that does not
// fit (2^64 and 2^63 themselves included) is absent; the fraction is truncated.
inline std::optional<std::uint64_t> checkedUInt64(double value) {
    if (!std::isfinite(value) || value < 0.0 || value >= 18446744073709551616.0) return std::nullopt;
    return static_cast<std::uint64_t>(value);
}

inline std::optional<std::int64_t> checkedInt64(double value) {
    if (!std::isfinite(value) || value < -9223372036854775808.0 || value >= 9223372036854775808.0) return std::nullopt;
    return static_cast<std::int64_t>(value);
}

inline std::optional<int> checkedInt(double value) {
    if (!std::isfinite(value) || value <= static_cast<double>(std::numeric_limits<int>::min()) - 1.0 ||
        value >= static_cast<double>(std::numeric_limits<int>::max()) + 1.0)
        return std::nullopt;
    return static_cast<int>(value);
}

// Saturating unsigned addition.
inline std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b) {
    std::uint64_t sum = a + b;
    return sum < a ? std::numeric_limits<std::uint64_t>::max() : sum;
}

} // namespace quarno
