#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace quarno {

// One battery-health reading.
struct BatteryHealthSample {
    std::optional<double> maximumCapacity; // percent of the design capacity
    std::optional<std::string> condition;
    std::chrono::system_clock::time_point sampledAt{};

    friend bool operator==(const BatteryHealthSample&, const BatteryHealthSample&) = default;
};

} // namespace quarno
