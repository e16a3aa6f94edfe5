#pragma once

#include <cstdint>
#include <optional>

namespace quarno {

// Cumulative CPU ticks in two classes.
struct CPUTicks {
    std::uint64_t busy = 0;
    std::uint64_t idle = 0;

    // Busy percent since the older reading; absent when a counter went down or no tick passed.
    std::optional<double> utilization(const CPUTicks& since) const;

    friend bool operator==(const CPUTicks&, const CPUTicks&) = default;
};

} // namespace quarno
