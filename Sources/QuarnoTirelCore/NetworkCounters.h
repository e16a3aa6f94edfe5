#pragma once

#include <cstdint>

namespace quarno {

// Cumulative byte counters of one interface or one process.
struct NetworkCounters {
    std::uint64_t received = 0;
    std::uint64_t sent = 0;

    friend bool operator==(const NetworkCounters&, const NetworkCounters&) = default;
};

} // namespace quarno
