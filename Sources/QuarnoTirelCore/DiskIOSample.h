#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quarno {

// Throughput of one physical disk since the previous sample.
struct DiskIOSample {
    std::uint64_t id = 0;
    std::string name;
    std::optional<double> readBytesPerSecond;
    std::optional<double> writeBytesPerSecond;

    friend bool operator==(const DiskIOSample&, const DiskIOSample&) = default;
};

} // namespace quarno
