/*
 * Lets a test describe a storage tree through calls: folder and file return ids that serve as
 * parents for deeper nodes, and build turns the result into a shared, read-only inventory.
 */
#pragma once

#include "QuarnoStorageCore/StorageInventoryBuilder.h"

#include <memory>
#include <string>

namespace quarno::testing {

// Builds inventories without a file system, node by node in pre-order.
class TestInventory {
public:
    explicit TestInventory(std::string root = "/scan", StorageKind rootKind = StorageKind::directory);

    std::int64_t folder(std::int64_t parent, const std::string& name, StorageKind kind = StorageKind::directory);
    std::int64_t file(std::int64_t parent, const std::string& name, std::uint64_t logical, std::uint64_t allocated,
                      StorageKind kind = StorageKind::file, bool countedElsewhere = false);
    // Uses one figure for both sizes: 4096 means 4096 logical and 4096 allocated.
    std::int64_t file(std::int64_t parent, const std::string& name, std::uint64_t bytes) {
        return file(parent, name, bytes, bytes);
    }
    // The default is the clock's epoch, not the current time.
    std::shared_ptr<const StorageInventory> build(std::chrono::system_clock::time_point finished = {});

private:
    std::unique_ptr<StorageInventoryBuilder> builder_;
};

} // namespace quarno::testing
