#pragma once

#include "QuarnoStorageCore/StorageCancellation.h"
#include "QuarnoStorageCore/StorageIdentity.h"
#include "QuarnoStorageCore/StorageInventory.h"
#include "QuarnoStorageCore/StorageMetadata.h"
#include "QuarnoStorageCore/StorageProgress.h"
#include "QuarnoStorageCore/StorageScanError.h"
#include "QuarnoStorageCore/StorageScanOptions.h"

#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quarno {

class Clock;

// Scans one folder or local volume into an inventory: one depth-first walk over
// directory descriptors that never follows a link, never enters another mount and
// never opens a file, within the entry, depth and time limits of its options.
class StorageScanner {
public:
    // Called for every entry below the root with its metadata and path; returns the
    // metadata the walk uses. May throw (a std::system_error with EACCES or EPERM
    // counts as refused permission) and may be called from any thread.
    using Inspect = std::function<StorageMetadata(const StorageMetadata&, std::string_view path)>;
    using Progress = std::function<void(const StorageProgress&)>;
    // The inventory, or none and the exception of the root checks (a StorageScanError).
    using Completion = std::function<void(std::shared_ptr<const StorageInventory>, std::exception_ptr)>;

    StorageScanner() = default;
    // `clock` (monotonic seconds, wall-clock dates) must outlive every scan.
    explicit StorageScanner(Inspect inspectMetadata, const Clock* clock = nullptr)
        : inspect(std::move(inspectMetadata)), clock_(clock) {}

    // Runs the walk on a detached thread of lowered CPU and I/O priority, which is never
    // joined: a stat stuck on a hung mount cannot block the caller. Cancelling the
    // token stops it at its next check, and it still delivers its inventory. The future
    // holds the inventory or the StorageScanError of the root checks. `progress` is
    // called on the walk's thread, at most ten times a second.
    std::future<std::shared_ptr<const StorageInventory>> scan(std::string root,
                                                              std::optional<StorageIdentity> expectedIdentity,
                                                              StorageScanOptions options,
                                                              std::shared_ptr<StorageCancellation> cancellation,
                                                              Progress progress = {}) const;

    // The same walk on its detached thread, handing its result to `done` on that thread
    // when it ends, so nobody needs a thread of their own to wait for it. Everything `done`
    // and `progress` use must stay valid until `done` has run.
    void scan(std::string root, std::optional<StorageIdentity> expectedIdentity, StorageScanOptions options,
              std::shared_ptr<StorageCancellation> cancellation, Progress progress, Completion done) const;

    // The same walk on the calling thread. Throws StorageScanError.
    std::shared_ptr<const StorageInventory> scanHere(const std::string& root,
                                                     std::optional<StorageIdentity> expectedIdentity,
                                                     const StorageScanOptions& options,
                                                     std::shared_ptr<StorageCancellation> cancellation,
                                                     const Progress& progress = {}) const;

    Inspect inspect; // empty: the metadata unchanged
    // Threads that list directories: 0 for every core (at most 16), 1 for the plain
    // depth-first walk on the scan's own thread. Both give the same inventory. Fewer
    // run when free descriptors are short, down to the depth-first walk.
    int threads = 0;

private:
    const Clock* clock_ = nullptr;
};

} // namespace quarno
