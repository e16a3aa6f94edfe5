#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quarno {

// One GPU accelerator.
struct GPUSample {
    std::uint64_t id = 0;
    std::string name;
    std::optional<double> utilization; // percent, finite and within 0...100

    friend bool operator==(const GPUSample&, const GPUSample&) = default;
};

} // namespace quarno
