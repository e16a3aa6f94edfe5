#pragma once

#include "QuarnoStorageCore/StorageInventory.h"

#include <gtest/gtest.h>

#include <string>

namespace quarno::testing {

// The relations every inventory keeps: ids are indices, parents come before their
// children and list them once; folders carry the sums of their children; an
// incomplete node has incomplete ancestors; at most 256 issues are kept.
::testing::AssertionResult keepsInvariants(const StorageInventory& inventory);

// One line per node ("path kind logical allocated" plus " incomplete" and
// " elsewhere"), one per issue ("! path reason"), then the state and issue count.
// Paths are relative to the root. Two walks of one tree describe it alike.
std::string describe(const StorageInventory& inventory);

// The relative path of a node, "" for the root.
std::string relativePath(const StorageInventory& inventory, std::int64_t id);

} // namespace quarno::testing
