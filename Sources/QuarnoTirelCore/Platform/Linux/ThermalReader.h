#pragma once

#include <optional>
#include <string>

namespace quarno::ThermalReader {

// The machine's thermal state from a thermal class folder (/sys/class/thermal): the
// highest trip point any zone has reached, passive = 1, hot = 2, critical = 3, none = 0.
// Absent when no zone reports a temperature.
std::optional<int> state(const std::string& root);

} // namespace quarno::ThermalReader
