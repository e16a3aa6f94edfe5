/*
 * Stores a scanned tree as parallel arrays in which a node's id is its position in append order.
 * `append` grows the arrays together and keeps a stack of open folders that decides which parents
 * are still accepted. `build` then lays out the child ranges and adds up sizes from the leaves to
 * the root. Sizes and flags have to be set before `build`, which moves the inventory out of the
 * builder.
 */
#include "QuarnoStorageCore/StorageInventoryBuilder.h"

#include <limits>
#include <stdexcept>

namespace quarno {

StorageInventoryBuilder::StorageInventoryBuilder(std::string rootPath, std::size_t expectedNodes) {
    inventory_.rootPath_ = std::move(rootPath);
    inventory_.records_.reserve(expectedNodes);
    inventory_.logical_.reserve(expectedNodes);
    inventory_.allocated_.reserve(expectedNodes);
    inventory_.kinds_.reserve(expectedNodes);
    inventory_.flags_.reserve(expectedNodes);
}

std::int64_t StorageInventoryBuilder::append(std::optional<std::int64_t> parent, std::string_view name,
                                             StorageKind kind, const StorageMetadata* metadata) {
    auto& records = inventory_.records_;
    if (records.size() >= std::numeric_limits<std::uint32_t>::max()) throw std::length_error("too many nodes");
    Record record;
    if (records.empty()) {
        if (parent) throw std::logic_error("the root has no parent");
    } else {
        if (!parent) throw std::logic_error("only the root has no parent");
        while (!openPath_.empty() && openPath_.back() != *parent) openPath_.pop_back();
        // With 0, 3 and 7 open, a node under 3 closes 7, which can then take no more children. An
        // unknown parent empties the stack and ends here.
        if (openPath_.empty()) throw std::logic_error("parent is not on the open path");
        record.parent = static_cast<std::uint32_t>(*parent);
        // A name over 4096 bytes throws here, before any array has grown, so the arrays keep equal
        // lengths and the length fits 16 bits.
        record.nameReference = inventory_.names_.store(name);
        record.nameLength = static_cast<std::uint16_t>(name.size());
    }
    std::uint8_t flags = 0;
    if (metadata) {
        flags |= StorageInventory::hasMetadata;
        record.device = metadata->device;
        record.inode = metadata->inode;
        record.modifiedSeconds = metadata->modified.seconds;
        record.modifiedNanoseconds = static_cast<std::uint32_t>(metadata->modified.nanoseconds);
    }
    auto id = static_cast<std::uint32_t>(records.size());
    records.push_back(record);
    inventory_.logical_.push_back(0);
    inventory_.allocated_.push_back(0);
    inventory_.kinds_.push_back(static_cast<std::uint8_t>(kind));
    inventory_.flags_.push_back(flags);
    // Other kinds stay off the stack, so a file given as parent is refused.
    if (kind == StorageKind::directory || kind == StorageKind::package) openPath_.push_back(id);
    return id;
}

StorageInventory StorageInventoryBuilder::build(Uuid id, std::chrono::system_clock::time_point started,
                                                std::chrono::system_clock::time_point finished, StorageScanState state,
                                                std::vector<StorageIssue> issues, std::int64_t issueCount) && {
    auto& records = inventory_.records_;
    const std::size_t count = records.size();

    // Children as ranges of one array: count per parent, then place in id order,
    // which is each folder's listing order.
    for (std::size_t child = 1; child < count; ++child) ++records[records[child].parent].childCount;
    std::uint32_t offset = 0;
    // Child counts 2, 1, 0, 0 give first positions 0, 2, 3, 3. The count goes back to zero because
    // the placing loop uses it as its fill position and so restores it.
    for (auto& record : records) {
        record.firstChild = offset;
        offset += record.childCount;
        record.childCount = 0;
    }
    // The root is no one's child, so four nodes need three places.
    inventory_.children_.resize(count > 0 ? count - 1 : 0);
    for (std::size_t child = 1; child < count; ++child) {
        Record& parent = records[records[child].parent];
        inventory_.children_[parent.firstChild + parent.childCount++] = static_cast<std::int64_t>(child);
    }

    // A parent's id is below its children's, so one backward pass sums every folder
    // and spreads incompleteness to every ancestor.
    auto& logical = inventory_.logical_;
    auto& allocated = inventory_.allocated_;
    auto& flags = inventory_.flags_;
    // Going down from the highest id, a folder's total is complete before it is added to its
    // parent. The root, id 0, is added to nothing.
    for (std::size_t child = count; child-- > 1;) {
        std::size_t parent = records[child].parent;
        logical[parent] += logical[child];
        allocated[parent] += allocated[child];
        // Only the incomplete bit passes upward; the other flags stay on their own node.
        flags[parent] = static_cast<std::uint8_t>(flags[parent] | (flags[child] & StorageInventory::incomplete));
    }

    inventory_.id_ = id;
    inventory_.started_ = started;
    inventory_.finished_ = finished;
    inventory_.state_ = state;
    inventory_.issues_ = std::move(issues);
    inventory_.issueCount_ = issueCount;
    openPath_.clear();
    return std::move(inventory_);
}

} // namespace quarno
