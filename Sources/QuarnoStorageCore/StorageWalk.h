#pragma once

#include "QuarnoStorageCore/StorageInventoryBuilder.h"
#include "QuarnoStorageCore/StorageListing.h"
#include "QuarnoStorageCore/StorageParallelLister.h"
#include "QuarnoStorageCore/StorageScanner.h"
#include "QuarnoStorageCore/StorageVolume.h"

#include <memory>
#include <unordered_set>
#include <vector>

namespace quarno {

// The private state of one scan: the root checks, then one depth-first walk in
// listing order, each subfolder walked completely before its next sibling is read.
class StorageWalk {
public:
    StorageWalk(const StorageScanOptions& options, std::shared_ptr<StorageCancellation> cancellation,
                const StorageScanner::Progress& progress, const StorageScanner::Inspect& inspect, const Clock& clock,
                int threads);

    // Throws StorageScanError when a root check fails.
    std::shared_ptr<const StorageInventory> run(const std::string& root,
                                                std::optional<StorageIdentity> expectedIdentity);

private:
    struct RootFolder;

    RootFolder openRoot(const std::string& root, std::optional<StorageIdentity> expectedIdentity);
    void walk(int descriptor, std::int64_t node, std::int64_t depth, const StorageMetadata& examined);
    // The depth-first walk over listings made in parallel; true when the folder was
    // finished (read to its end with every subfolder read).
    bool replay(StorageListing& listing, std::int64_t node, std::int64_t depth, StorageParallelLister& lister);
    std::int64_t append(std::optional<std::int64_t> parent, std::string_view name, const StorageMetadata* metadata,
                        bool onVolume);
    void mark(std::int64_t node, StorageIssueReason reason);
    bool shouldStop(std::int64_t node);
    void report(bool forced);
    char* listingBuffer(std::int64_t depth);

    const StorageScanOptions& options_;
    std::shared_ptr<StorageCancellation> cancellation_;
    const StorageScanner::Progress& progress_;
    const StorageScanner::Inspect& inspect_;
    const Clock& clock_;
    int threads_;
    bool entryLimitReached_ = false;
    std::chrono::system_clock::time_point started_;
    double began_;
    double lastProgress_;

    std::unique_ptr<StorageInventoryBuilder> nodes_;
    // Only files and links with more than one link can be met twice in one mount.
    std::unordered_set<StorageIdentity> identities_;
    std::vector<StorageIssue> issues_;
    std::int64_t issueCount_ = 0;
    std::uint64_t logicalBytes_ = 0;
    StorageScanState state_ = StorageScanState::complete;
    StorageVolume volume_;

    std::string path_;                             // the entry's path, kept only for the inspect hook
    std::vector<std::unique_ptr<char[]>> buffers_; // one getdents buffer per depth
};

} // namespace quarno
