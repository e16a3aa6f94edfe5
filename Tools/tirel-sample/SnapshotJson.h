#pragma once

#include "QuarnoTirelCore/TirelSnapshot.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

namespace quarno {

// Every field of the snapshot under its own name, in field order; an absent value is null. Dates are
// UTC texts with milliseconds ("2026-12-31T09:41:35.123Z").
nlohmann::ordered_json snapshotJson(const TirelSnapshot& snapshot);

std::string isoDate(std::chrono::system_clock::time_point date);

} // namespace quarno
