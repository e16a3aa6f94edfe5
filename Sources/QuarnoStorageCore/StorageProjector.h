#pragma once

#include "QuarnoStorageCore/StorageInventory.h"
#include "QuarnoStorageCore/StorageProjection.h"

#include <cstdint>
#include <span>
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

    // A folder's children in listing order; for a large folder also a histogram of
    // their sizes over buckets that keep the order of sizes (see sizeBucket).
    struct Children {
        std::span<const std::int64_t> ids;
        const std::uint64_t* sizes = nullptr; // by node id
        std::size_t nonEmpty = 0;
        std::uint64_t total = 0; // of all sizes, as one unsigned sum
        std::vector<std::uint32_t> counts;
        std::uint64_t size(std::size_t index) const { return sizes[ids[index]]; }
    };

    void checkCancellation() const;
    bool precedes(const Entry& a, const Entry& b) const;
    Children childrenOf(std::int64_t folder) const;
    struct Ranks {
        std::size_t from, to;
    };
    // For each range, the children of ranks [from, to) under the strict order, in
    // that order; one pass over the children serves every range.
    std::vector<std::vector<Entry>> ranked(const Children& children, std::vector<Ranks> ranges) const;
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
