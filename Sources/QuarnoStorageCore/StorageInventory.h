#pragma once

#include "QuarnoStorageCore/StorageIssue.h"
#include "QuarnoStorageCore/StorageNameArena.h"
#include "QuarnoStorageCore/StorageNode.h"
#include "QuarnoStorageCore/StorageScanState.h"

#include "QuarnoFoundation/Uuid.h"

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quarno {

class StorageCancellation;
class StorageInventoryBuilder;
struct StorageProjection;

// One finished scan: an immutable tree of nodes, root first, each at the index of its
// id, in depth-first pre-order. Nodes are stored compactly (parent index, names in an
// arena, children as ranges of one array) and read out as `StorageNode` values; paths
// are built from the chain of names on demand. Share it as
// `std::shared_ptr<const StorageInventory>`: it is large and is never copied.
class StorageInventory {
public:
    StorageInventory(StorageInventory&&) noexcept = default;
    StorageInventory& operator=(StorageInventory&&) noexcept = default;
    StorageInventory(const StorageInventory&) = delete;
    StorageInventory& operator=(const StorageInventory&) = delete;

    const Uuid& id() const { return id_; }
    std::chrono::system_clock::time_point started() const { return started_; }
    std::chrono::system_clock::time_point finished() const { return finished_; }
    StorageScanState state() const { return state_; }
    // At most 256, in the order they occurred.
    const std::vector<StorageIssue>& issues() const { return issues_; }
    // Every issue marked, including those beyond the ones kept.
    std::int64_t issueCount() const { return issueCount_; }

    std::int64_t nodeCount() const { return static_cast<std::int64_t>(records_.size()); }
    // The node with this id (0 ≤ id < nodeCount()).
    StorageNode node(std::int64_t id) const;
    StorageNode root() const { return node(0); }

    // Cheap reads of one node's fields, without building its path.
    StorageKind kind(std::int64_t id) const { return static_cast<StorageKind>(kinds_[index(id)]); }
    std::uint64_t bytes(std::int64_t id, StorageMetric metric) const { return sizes(metric)[index(id)]; }
    // Every node's size under a metric, indexed by id.
    const std::uint64_t* sizes(StorageMetric metric) const {
        return metric == StorageMetric::logical ? logical_.data() : allocated_.data();
    }
    std::span<const std::int64_t> children(std::int64_t id) const {
        const Record& record = records_[index(id)];
        return {children_.data() + record.firstChild, record.childCount};
    }
    std::optional<std::int64_t> parentID(std::int64_t id) const {
        std::uint32_t parent = records_[index(id)].parent;
        return parent == noParent ? std::nullopt : std::optional<std::int64_t>(parent);
    }
    bool isCountedElsewhere(std::int64_t id) const { return flags_[index(id)] & countedElsewhere; }
    bool isComplete(std::int64_t id) const { return !(flags_[index(id)] & incomplete); }
    // (device, inode) and the modification time in whole seconds; none without metadata.
    std::optional<StorageIdentity> identity(std::int64_t id) const {
        const Record& record = records_[index(id)];
        if (!(flags_[index(id)] & hasMetadata)) return std::nullopt;
        return StorageIdentity{record.device, record.inode};
    }
    std::optional<std::int64_t> modifiedSeconds(std::int64_t id) const {
        if (!(flags_[index(id)] & hasMetadata)) return std::nullopt;
        return records_[index(id)].modifiedSeconds;
    }
    // The entry name as listed; for the root, its name as `StorageNode::name` gives it.
    std::string_view name(std::int64_t id) const;
    // The item's path: the resolved root path, then each name below it.
    std::string url(std::int64_t id) const;

    // True for a scan read from an export file: its paths name another machine's files,
    // so nothing here ever looks them up.
    bool isImported() const { return imported_; }

    // True only when the node's path still names the same (device, inode); links are
    // not followed. The one call here that touches the file system; always false for an
    // imported scan.
    bool stillMatches(const StorageNode& node) const;

    // One view of the tree around a focus folder (see StorageProjector). Throws
    // StorageProjectionCancelled when `cancellation` is cancelled at one of its checks.
    StorageProjection projection(std::int64_t nodeID, StorageMetric metric, std::int64_t maxSectors,
                                 std::int64_t rowLimit, std::int64_t rowOffset,
                                 const StorageCancellation* cancellation = nullptr) const;

    // Bytes of memory the stored tree holds.
    std::size_t memoryBytes() const;

private:
    friend class StorageInventoryBuilder;

    static constexpr std::uint32_t noParent = 0xFFFFFFFFu;

    enum Flag : std::uint8_t {
        incomplete = 1,
        countedElsewhere = 2,
        cloudOnly = 4,
        hasMetadata = 8,
    };
    // What the projection scans lives in arrays of its own (sizes, kinds, flags), so
    // that a pass over a million nodes reads a few bytes per node; the rest is here.
    struct Record {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t modifiedSeconds = 0;
        std::uint32_t modifiedNanoseconds = 0;
        std::uint32_t parent = noParent;
        std::uint32_t nameReference = 0;
        std::uint32_t firstChild = 0;
        std::uint32_t childCount = 0;
        std::uint16_t nameLength = 0;
    };
    static_assert(sizeof(Record) == 48);

    StorageInventory() = default;
    static std::size_t index(std::int64_t id) { return static_cast<std::size_t>(id); }

    Uuid id_;
    std::chrono::system_clock::time_point started_;
    std::chrono::system_clock::time_point finished_;
    StorageScanState state_ = StorageScanState::complete;
    std::vector<StorageIssue> issues_;
    std::int64_t issueCount_ = 0;
    bool imported_ = false;

    std::string rootPath_;
    std::vector<Record> records_;
    std::vector<std::uint64_t> logical_;
    std::vector<std::uint64_t> allocated_;
    std::vector<std::uint8_t> kinds_;
    std::vector<std::uint8_t> flags_;
    std::vector<std::int64_t> children_;
    StorageNameArena names_;
};

} // namespace quarno
