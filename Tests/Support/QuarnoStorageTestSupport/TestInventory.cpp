/*
 * Passes nodes on to one StorageInventoryBuilder and hands back the ids from append, which callers
 * use as parents for later nodes. The constructor appends the root, so it precedes the others.
 */
#include "QuarnoStorageTestSupport/TestInventory.h"

namespace quarno::testing {

TestInventory::TestInventory(std::string root, StorageKind rootKind)
    : builder_(std::make_unique<StorageInventoryBuilder>(std::move(root), 64)) {
    builder_->append(std::nullopt, "", rootKind, nullptr);
}

std::int64_t TestInventory::folder(std::int64_t parent, const std::string& name, StorageKind kind) {
    return builder_->append(parent, name, kind, nullptr);
}

std::int64_t TestInventory::file(std::int64_t parent, const std::string& name, std::uint64_t logical,
                                 std::uint64_t allocated, StorageKind kind, bool countedElsewhere) {
    std::int64_t id = builder_->append(parent, name, kind, nullptr);
    // Here logical and allocated are ignored, and no sizes are set.
    if (countedElsewhere) builder_->setCountedElsewhere(id);
    else builder_->setSizes(id, logical, allocated);
    return id;
}

// The builder is moved from, so this must be the last call on the object.
std::shared_ptr<const StorageInventory> TestInventory::build(std::chrono::system_clock::time_point finished) {
    return std::make_shared<const StorageInventory>(
        std::move(*builder_).build(Uuid::random(), finished, finished, StorageScanState::complete, {}, 0));
}

} // namespace quarno::testing
