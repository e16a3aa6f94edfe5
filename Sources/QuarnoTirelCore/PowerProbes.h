#pragma once

#include "QuarnoTirelCore/BatterySample.h"
#include "QuarnoTirelCore/GPUSample.h"
#include "QuarnoTirelCore/Platform/TirelPlatform.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quarno::PowerProbes {

struct PowerSnapshot {
    std::optional<BatterySample> battery;
    std::string source = "Unavailable";
};

// The first present internal battery (a missing or non-Boolean presence counts as
// present) and the text of the source powering the machine.
PowerSnapshot powerSnapshot(TirelPlatform& platform);

// A number that is not a Boolean, as a double.
std::optional<double> registryNumber(const std::optional<PropertyValue>& value);

// Ascending by id; utilization only when finite and within 0...100; "GPU" without a name.
std::vector<GPUSample> gpuSamples(TirelPlatform& platform);

// The first battery whose cycle count is a whole number in 0 <= n < 2^63.
std::optional<std::int64_t> batteryCycles(TirelPlatform& platform);

} // namespace quarno::PowerProbes
