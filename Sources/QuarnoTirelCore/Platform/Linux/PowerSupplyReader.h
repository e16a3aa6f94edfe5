#pragma once

#include "QuarnoTirelCore/Platform/Linux/AttributeCache.h"
#include "QuarnoTirelCore/Platform/TirelPlatformReadings.h"

#include <optional>
#include <string>
#include <vector>

namespace quarno::PowerSupplyReader {

// The power supplies of a power_supply class folder (/sys/class/power_supply). A
// battery of the machine itself (type Battery, scope not Device) is described as an
// internal battery with its capacity in percent of 100; the providing source is
// "AC Power" while a mains or USB supply is online, "UPS Power" for a UPS, "Battery
// Power" while a battery discharges. Absent when the folder cannot be read.
std::optional<PowerSources> powerSources(const std::string& root, AttributeCache& attributes);
std::optional<PowerSources> powerSources(const std::string& root);

// The charge-cycle count of every internal battery, in folder order.
std::optional<std::vector<BatteryCycleReport>> cycleReports(const std::string& root);

} // namespace quarno::PowerSupplyReader
