#pragma once

#include "QuarnoTirelCore/Platform/TirelPlatformReadings.h"

#include <optional>
#include <string_view>

namespace quarno::PressureParser {

// /proc/pressure/memory: critical when tasks were fully stalled for at least 10 % of the
// last 10 s, warning when some were, else normal. Absent when the text is malformed.
std::optional<MemoryPressureLevel> parse(std::string_view text);

} // namespace quarno::PressureParser
