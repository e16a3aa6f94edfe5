#pragma once

#include "QuarnoTirelCore/TimeZoneNames.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quarno::TirelClocks {

// The world clocks offered in settings, in this order.
inline constexpr std::array<std::string_view, 10> presets = {
    "America/Los_Angeles", "America/New_York", "America/Sao_Paulo", "Europe/London", "Europe/Paris",
    "Asia/Dubai",          "Asia/Kolkata",     "Asia/Singapore",    "Asia/Tokyo",    "Australia/Sydney"};

// The stored zone ids that name a known zone, each once, in stored order.
std::vector<std::string> identifiers(std::string_view stored, const TimeZoneNames& known);
// The same against this machine's tz database.
std::vector<std::string> identifiers(std::string_view stored);

// The display name of a zone id: its last "/" piece with "_" shown as a space.
std::string label(std::string_view identifier);

} // namespace quarno::TirelClocks
