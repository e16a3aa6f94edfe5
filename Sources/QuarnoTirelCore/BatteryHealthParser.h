#pragma once

#include "QuarnoTirelCore/BatteryHealthSample.h"

#include <chrono>
#include <optional>
#include <string_view>

namespace quarno::BatteryHealthParser {

// Reads the maximum capacity and condition from a JSON power report ("SPPowerDataType"
// items, the "spbattery_information" one). Absent when the report is malformed or holds
// neither value.
std::optional<BatteryHealthSample> parse(std::string_view bytes, std::chrono::system_clock::time_point date);

} // namespace quarno::BatteryHealthParser
