#pragma once

#include <cstdint>
#include <string>

namespace quarno {

// One reading of one disk: cumulative bytes since its driver started.
struct DiskIOCounter {
    std::uint64_t id = 0;
    std::string name;
    std::uint64_t read = 0;
    std::uint64_t written = 0;

    friend bool operator==(const DiskIOCounter&, const DiskIOCounter&) = default;
};

} // namespace quarno
