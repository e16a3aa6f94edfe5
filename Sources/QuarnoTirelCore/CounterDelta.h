#pragma once

#include <cstdint>
#include <optional>

namespace quarno::CounterDelta {

// Per-second increase of one cumulative counter; absent for an invalid interval or a
// counter that went down.
std::optional<double> rate(std::uint64_t current, std::uint64_t previous, double elapsed);

} // namespace quarno::CounterDelta
