#pragma once

#include <cstdint>

namespace quarno {

// One process's cumulative disk bytes.
struct ProcessDiskIOCounter {
    std::int32_t pid = 0;
    std::uint64_t start = 0; // process start stamp, compared only for equality
    std::uint64_t read = 0;
    std::uint64_t written = 0;

    friend bool operator==(const ProcessDiskIOCounter&, const ProcessDiskIOCounter&) = default;
};

} // namespace quarno
