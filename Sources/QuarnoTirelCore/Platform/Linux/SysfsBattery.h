#pragma once

#include "QuarnoTirelCore/BatteryHealthSample.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace quarno::SysfsBattery {

// The folder of the system's battery: the first entry of <sysRoot>/class/power_supply, in
// name order, whose type is "Battery", whose scope is not "Device" (a mouse or headset) and
// that is present (a missing "present" counts as present).
std::optional<std::string> find(const std::string& sysRoot = "/sys");

// Maximum capacity = full ÷ design × 100 from energy_* (µWh), else charge_* (µAh), capped
// at 100 because new batteries often report more than their design; condition = the
// "health" attribute. Absent when neither can be read.
std::optional<BatteryHealthSample> health(const std::string& battery, std::chrono::system_clock::time_point date);

// The battery's charge cycles; absent when not reported or not a whole number >= 0.
std::optional<std::int64_t> cycleCount(const std::string& battery);

} // namespace quarno::SysfsBattery
