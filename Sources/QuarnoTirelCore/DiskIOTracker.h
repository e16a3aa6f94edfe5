#pragma once

#include "QuarnoTirelCore/DiskIOCounter.h"
#include "QuarnoTirelCore/DiskIOSample.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace quarno {

// Turns successive per-disk byte counters into rates. A disk gets rates only when the
// previous call saw it, the interval is valid and neither counter went down.
class DiskIOTracker {
public:
    // One sample per counter, in the given order. The baseline becomes exactly these
    // counters (the first of a repeated id), also when the interval is invalid.
    std::vector<DiskIOSample> observe(const std::vector<DiskIOCounter>& counters, std::optional<double> elapsed);

private:
    std::map<std::uint64_t, DiskIOCounter> previous_;
};

} // namespace quarno
