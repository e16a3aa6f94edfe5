#pragma once

#include "QuarnoStorageCore/StorageNode.h"
#include "QuarnoStorageCore/StorageSector.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <vector>

namespace quarno {

// One view of an inventory around a focus folder. Its nodes' `children` point into
// the inventory, which must outlive it.
struct StorageProjection {
    std::int64_t nodeID = 0;              // the focus actually used
    std::vector<StorageNode> rows;        // one page of the focus's children, largest first
    std::int64_t rowCount = 0;            // all children of the focus
    std::int64_t rowOffset = 0;           // index of the first row among the sorted children
    std::vector<StorageNode> largeFiles;  // at most 100, anywhere below the focus
    std::vector<StorageSector> sectors;   // inner ring in angle order, then the outer groups
    std::vector<StorageNode> breadcrumbs; // the root first, the focus last

    // The first sector of this depth whose span holds the angle (taken modulo 2π).
    std::optional<StorageSector> hit(double angle, std::int64_t depth) const;
};

// Thrown by a projection whose cancellation token was cancelled.
class StorageProjectionCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "projection cancelled"; }
};

} // namespace quarno
