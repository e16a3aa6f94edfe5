#pragma once

#include <cstdint>
#include <optional>

namespace quarno::RegistryMetric {

// The value when it is finite and within 0...100.
std::optional<double> percentage(std::optional<double> value);

// A whole, non-negative count below 2^63.
std::optional<std::int64_t> cycleCount(std::optional<double> value);

} // namespace quarno::RegistryMetric
