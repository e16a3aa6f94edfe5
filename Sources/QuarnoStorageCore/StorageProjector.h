#pragma once

#include "QuarnoStorageCore/StorageInventory.h"
#include "QuarnoStorageCore/StorageProjection.h"

#include <vector>

namespace quarno {

class StorageCancellation;
class StorageNameOrder;

// Computes one projection. Its result is the one that sorting every child list in
// full would give, but it orders only what it shows: the page, the inner ring's top
// 32, each outer group's top 12 and the 100 largest files, under one strict order
// (size descending, then name, then listing order), which makes selection and a
// stable full sort agree exactly.
class StorageProjector {
public:
    StorageProjector(const StorageInventory& inventory, StorageMetric metric, const StorageNameOrder& names,
                     const StorageCancellation* cancellation);

    StorageProjection project(std::int64_t nodeID, std::int64_t maxSectors, std::int64_t rowLimit,
                              std::int64_t rowOffset);

private:
    struct Entry {
        std::uint64_t bytes;
        std::int64_t id; // children ids rise in listing order
    };

    void checkCancellation() const;
    bool precedes(const Entry& a, const Entry& b) const;
    std::vector<Entry> entriesOf(std::int64_t folder, bool nonEmptyOnly) const;
    // Leaves the entries of ranks [from, to) sorted in place.
    void arrange(Entry* begin, Entry* end, std::size_t from, std::size_t to) const;
    void addRing(const std::vector<Entry>& sorted, std::size_t count, std::uint64_t total, std::int64_t parent,
                 std::int64_t depth, std::int64_t limit, double start, double end, std::int64_t colorIndex,
                 std::vector<StorageSector>& sectors) const;
    std::vector<StorageNode> largestFiles(std::int64_t focus) const;
    std::int64_t subtreeEnd(std::int64_t id) const;

    const StorageInventory& inventory_;
    StorageMetric metric_;
    const StorageNameOrder& names_;
    const StorageCancellation* cancellation_;
};

} // namespace quarno
