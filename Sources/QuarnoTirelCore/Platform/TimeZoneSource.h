#pragma once

#include <optional>
#include <string>

namespace quarno::TimeZoneSource {

// This machine's tz database in its compact source form (tzdata.zi), or absent when it
// cannot be read. The platform layer defines it.
std::optional<std::string> system();

} // namespace quarno::TimeZoneSource
