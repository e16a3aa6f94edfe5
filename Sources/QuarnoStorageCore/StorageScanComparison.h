#pragma once

#include "QuarnoStorageCore/StorageInventory.h"
#include "QuarnoStorageCore/StorageScanSummary.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace quarno {

class StorageCancellation;

// What changed between an earlier scan (its kept summary) and a scan of the same
// folder now: for each item of the inventory, the record it was before, or that it is
// new, or that the summary did not keep what it would need to say; and the items that
// are gone, by the folder that held them. It holds the summary and indexes into the
// inventory it was made for; it keeps no reference to that inventory, so whoever owns
// the inventory owns when both are released.
class StorageScanComparison {
public:
    enum class Status : std::uint8_t {
        matched, // in both scans
        added,   // in this scan only
        unknown, // the summary kept too little to tell
    };
    struct Change {
        Status status = Status::unknown;
        std::int64_t delta = 0; // bytes now minus bytes then (then = 0 for an added item)
        // A scan stopped early or could not read everything here: a shrink may be an
        // item not measured, a growth one measured only now.
        bool uncertain = false;
    };
    struct Gone {
        std::int64_t parentID; // the folder of this inventory that held it
        std::uint32_t record;  // its record in the summary
    };

    // Throws StorageProjectionCancelled when cancelled at one of its checks.
    static std::shared_ptr<const StorageScanComparison> compare(const StorageInventory& now,
                                                                std::shared_ptr<const StorageScanSummary> earlier,
                                                                const StorageCancellation* cancellation = nullptr);

    const StorageScanSummary& earlier() const { return *earlier_; }
    Change change(const StorageInventory& now, std::int64_t id, StorageMetric metric) const;
    // The items gone from this folder, largest first under the metric; none while the
    // folder is incomplete now (they may only be unread).
    std::vector<const StorageScanSummary::Record*> gone(std::int64_t parentID, StorageMetric metric) const;
    // Children of `parentID` in growth order (largest growth first, unknown last, ties
    // by size then listing order), the page of `limit` from `offset`.
    std::vector<std::int64_t> byGrowth(const StorageInventory& now, std::int64_t parentID, StorageMetric metric,
                                       std::size_t offset, std::size_t limit) const;
    // Bytes of memory it holds, beside the summary.
    std::size_t memoryBytes() const { return match_.size() * sizeof(std::uint32_t) + gone_.size() * sizeof(Gone); }

private:
    static constexpr std::uint32_t addedMark = 0xFFFFFFFFu;
    static constexpr std::uint32_t unknownMark = 0xFFFFFFFEu;
    static constexpr std::uint32_t addedUncertainMark = 0xFFFFFFFDu; // missing from an incomplete folder then

    std::shared_ptr<const StorageScanSummary> earlier_;
    std::vector<std::uint32_t> match_; // by node id: a record, addedMark or unknownMark
    std::vector<Gone> gone_;           // by parentID
};

} // namespace quarno
