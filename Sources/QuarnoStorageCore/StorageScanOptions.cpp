/*
 * Clamps the requested scan limits into fixed ranges.
 */
#include "QuarnoStorageCore/StorageScanOptions.h"

#include <algorithm>
#include <cmath>

namespace quarno {

// NaN is handled apart: it compares false with both bounds, so std::clamp would return it
// unchanged.
StorageScanOptions::StorageScanOptions(std::int64_t maxEntries, std::int64_t maxDepth, double maxDuration)
    : maxEntries_(std::clamp<std::int64_t>(maxEntries, 1, 1'000'000)),
      maxDepth_(std::clamp<std::int64_t>(maxDepth, 0, 256)),
      maxDuration_(std::isnan(maxDuration) ? 0.01 : std::clamp(maxDuration, 0.01, 900.0)) {}

} // namespace quarno
