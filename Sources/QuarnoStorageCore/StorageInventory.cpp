/*
 * Turns the compact per-node arrays back into full node values and paths. A path is assembled by
 * following parent indexes up to node 0, whose own path is stored whole. The check against the
 * disk works on such a node value, and the view around a folder is delegated to a projector that
 * reads this inventory.
 */
#include "QuarnoStorageCore/StorageInventory.h"

#include "QuarnoStorageCore/StorageNameOrder.h"
#include "QuarnoStorageCore/StorageProjector.h"

#include <sys/stat.h>

namespace quarno {

StorageNode StorageInventory::node(std::int64_t id) const {
    const Record& record = records_[index(id)];
    StorageNode node;
    node.id = id;
    node.parentID = parentID(id);
    node.url = url(id);
    const std::uint8_t flags = flags_[index(id)];
    node.kind = kind(id);
    // Without metadata the identity stays unset, and stillMatches() then answers false.
    if (flags & hasMetadata) {
        node.identity = StorageIdentity{record.device, record.inode};
        using namespace std::chrono;
        node.modified = system_clock::time_point(duration_cast<system_clock::duration>(
            seconds(record.modifiedSeconds) + nanoseconds(record.modifiedNanoseconds)));
    }
    node.children = children(id);
    node.logicalBytes = logical_[index(id)];
    node.allocatedBytes = allocated_[index(id)];
    node.complete = !(flags & incomplete);
    node.countedElsewhere = flags & countedElsewhere;
    node.cloudOnly = flags & cloudOnly;
    return node;
}

std::string_view StorageInventory::name(std::int64_t id) const {
    if (id == 0) return StorageNode::nameOf(rootPath_);
    const Record& record = records_[index(id)];
    return names_.get(record.nameReference, record.nameLength);
}

// Walks the parents twice, first to size the string, then to fill it from the end. Root "/a" with
// "b" and "c" below gives 2 + 2 + 2 = 6 bytes: "c" lands at 5, "b" at 3, and the root fills 0 and
// 1.
std::string StorageInventory::url(std::int64_t id) const {
    std::size_t length = rootPath_.size();
    std::int64_t depth = 0;
    for (std::int64_t at = id; at != 0; at = records_[index(at)].parent) {
        length += 1 + std::size_t{records_[index(at)].nameLength};
        ++depth;
    }
    std::string path(length, '\0');
    std::size_t end = length;
    for (std::int64_t at = id; at != 0; at = records_[index(at)].parent) {
        std::string_view component = name(at);
        end -= component.size();
        path.replace(end, component.size(), component);
        path[--end] = '/';
    }
    path.replace(0, rootPath_.size(), rootPath_);
    // Below "/" the first separator is already the root's own.
    if (depth > 0 && !rootPath_.empty() && rootPath_.back() == '/') path.erase(rootPath_.size(), 1);
    return path;
}

bool StorageInventory::stillMatches(const StorageNode& node) const {
    if (imported_ || !node.identity || node.url.empty()) return false;
    struct stat status {};
    // Whatever makes lstat fail, a missing item or a folder that may not be searched, counts as no
    // match.
    if (::lstat(node.url.c_str(), &status) != 0) return false;
    return static_cast<std::uint64_t>(status.st_dev) == node.identity->device &&
           static_cast<std::uint64_t>(status.st_ino) == node.identity->inode;
}

StorageProjection StorageInventory::projection(std::int64_t nodeID, StorageMetric metric, std::int64_t maxSectors,
                                               std::int64_t rowLimit, std::int64_t rowOffset,
                                               const StorageCancellation* cancellation) const {
    return StorageProjector(*this, metric, StorageNameOrder::standard(), cancellation)
        .project(nodeID, maxSectors, rowLimit, rowOffset);
}

// A node costs 66 bytes before its name and child entry: a 48-byte record, two 8-byte sizes, and
// one byte each for kind and flags.
std::size_t StorageInventory::memoryBytes() const {
    // Reserved but untouched capacity costs no memory; count what is used.
    return records_.size() * (sizeof(Record) + 2 * sizeof(std::uint64_t) + 2) +
           children_.size() * sizeof(std::int64_t) + names_.capacity() + rootPath_.size() +
           issues_.size() * sizeof(StorageIssue);
}

} // namespace quarno
