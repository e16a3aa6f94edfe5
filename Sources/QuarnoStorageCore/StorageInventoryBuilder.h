#pragma once

#include "QuarnoStorageCore/StorageInventory.h"
#include "QuarnoStorageCore/StorageMetadata.h"

#include <optional>
#include <string>
#include <vector>

namespace quarno {

// Builds an inventory node by node in depth-first pre-order: each node's parent is the
// root or a node on the path to the node appended last. `build` derives the children
// lists (in append order), the folder sums and the spread of incompleteness, so that
// every inventory keeps the tree's relations by construction.
class StorageInventoryBuilder {
public:
    // `expectedNodes` reserves address space only; untouched pages cost no memory.
    StorageInventoryBuilder(std::string rootPath, std::size_t expectedNodes);

    // Appends a node with no sizes and returns its id. Without metadata the node has
    // no identity and no date. Throws std::logic_error for a parent off the open path.
    std::int64_t append(std::optional<std::int64_t> parent, std::string_view name, StorageKind kind,
                        const StorageMetadata* metadata);

    void setSizes(std::int64_t id, std::uint64_t logical, std::uint64_t allocated) {
        inventory_.logical_[StorageInventory::index(id)] = logical;
        inventory_.allocated_[StorageInventory::index(id)] = allocated;
    }
    void setCountedElsewhere(std::int64_t id) { setFlag(id, StorageInventory::countedElsewhere); }
    void setCloudOnly(std::int64_t id) { setFlag(id, StorageInventory::cloudOnly); }
    void markIncomplete(std::int64_t id) {
        setFlag(id, StorageInventory::incomplete);
        anyIncomplete_ = true;
    }
    // The inventory comes from an export file, not from this machine's files.
    void markImported() { inventory_.imported_ = true; }
    // True when some node is incomplete, which makes the root incomplete.
    bool hasIncomplete() const { return anyIncomplete_; }
    std::int64_t count() const { return static_cast<std::int64_t>(inventory_.records_.size()); }

    StorageInventory build(Uuid id, std::chrono::system_clock::time_point started,
                           std::chrono::system_clock::time_point finished, StorageScanState state,
                           std::vector<StorageIssue> issues, std::int64_t issueCount) &&;

private:
    using Record = StorageInventory::Record;

    void setFlag(std::int64_t id, std::uint8_t flag) { inventory_.flags_[StorageInventory::index(id)] |= flag; }

    StorageInventory inventory_;
    std::vector<std::uint32_t> openPath_;
    bool anyIncomplete_ = false;
};

} // namespace quarno
