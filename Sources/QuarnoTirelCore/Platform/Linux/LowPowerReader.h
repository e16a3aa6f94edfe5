#pragma once

#include <optional>
#include <string>

namespace quarno::LowPowerReader {

// Whether the machine runs in its low-power profile: the firmware platform profile
// ("low-power"), else the profile power-profiles-daemon last stored ("power-saver").
// Absent when neither exists. Paths are the real ones unless a test root is given.
std::optional<bool> lowPowerMode(const std::string& root = "");

} // namespace quarno::LowPowerReader
