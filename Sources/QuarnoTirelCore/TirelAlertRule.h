#pragma once

#include "QuarnoTirelCore/RawValue.h"

#include <array>
#include <string_view>

namespace quarno {

// What an alert watches. The raw values name the rules in the settings and the record.
enum class TirelAlertRule { processCPU, memoryPressure, startupDisk, thermal, processMemory, battery };

inline constexpr std::array<TirelAlertRule, 6> allTirelAlertRules = {
    TirelAlertRule::processCPU, TirelAlertRule::memoryPressure, TirelAlertRule::startupDisk,
    TirelAlertRule::thermal,    TirelAlertRule::processMemory,  TirelAlertRule::battery};

std::string_view rawValue(TirelAlertRule rule);

template <>
std::optional<TirelAlertRule> fromRaw<TirelAlertRule>(std::string_view raw);

} // namespace quarno
