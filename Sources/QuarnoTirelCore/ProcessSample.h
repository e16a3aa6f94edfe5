#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quarno {

// One process of a snapshot, identified by its pid; the pid and the start stamp together
// tell a process from a later one that reuses its pid.
struct ProcessSample {
    std::int32_t id = 0;
    std::string name;
    // Percent of one logical CPU since the previous sample; above 100 for busy multi-threaded processes.
    std::optional<double> cpu;
    std::uint64_t memory = 0; // resident bytes
    std::optional<double> diskReadBytesPerSecond;
    std::optional<double> diskWriteBytesPerSecond;
    std::uint64_t start = 0; // compared for equality only

    friend bool operator==(const ProcessSample&, const ProcessSample&) = default;
};

} // namespace quarno
