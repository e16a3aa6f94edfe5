#pragma once

#include <cstdint>

namespace quarno {

// The limits of one scan; the constructor clamps them to what the walk accepts.
class StorageScanOptions {
public:
    StorageScanOptions(std::int64_t maxEntries, std::int64_t maxDepth, double maxDuration);

    std::int64_t maxEntries() const { return maxEntries_; }
    std::int64_t maxDepth() const { return maxDepth_; }
    double maxDuration() const { return maxDuration_; }

private:
    std::int64_t maxEntries_;
    std::int64_t maxDepth_;
    double maxDuration_;
};

} // namespace quarno
