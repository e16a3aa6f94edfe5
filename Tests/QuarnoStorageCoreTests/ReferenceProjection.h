#pragma once

#include "QuarnoStorageCore/StorageInventory.h"
#include "QuarnoStorageCore/StorageProjection.h"

namespace quarno::testing {

// The projection computed the plain way: every child list sorted in full with a
// stable sort, every candidate file sorted. The differential tests hold the real one
// to it.
StorageProjection referenceProjection(const StorageInventory& inventory, std::int64_t nodeID, StorageMetric metric,
                                      std::int64_t maxSectors, std::int64_t rowLimit, std::int64_t rowOffset);

} // namespace quarno::testing
