/*
 * Starts a scan in one of three ways that all end in `scanHere`: directly on the caller's thread,
 * on a detached thread that calls a completion, or through a future. The future form is a thin
 * layer over the completion form, whose callback fulfils a shared promise. Each call builds its
 * own `StorageWalk`, so scans share no walk state.
 */
#include "QuarnoStorageCore/StorageScanner.h"

#include "QuarnoStorageCore/Linux/ThreadPriority.h"
#include "QuarnoStorageCore/StorageParallelLister.h"
#include "QuarnoStorageCore/StorageWalk.h"

#include "QuarnoFoundation/Clock.h"

#include <thread>

namespace quarno {

std::shared_ptr<const StorageInventory> StorageScanner::scanHere(const std::string& root,
                                                                 std::optional<StorageIdentity> expectedIdentity,
                                                                 const StorageScanOptions& options,
                                                                 std::shared_ptr<StorageCancellation> cancellation,
                                                                 const Progress& progress) const {
    StorageWalk walk(options, std::move(cancellation), progress, inspect, clock_ ? *clock_ : Clock::system(),
                     threads > 0 ? threads : StorageParallelLister::defaultThreads());
    return walk.run(root, expectedIdentity);
}

std::future<std::shared_ptr<const StorageInventory>> StorageScanner::scan(
    std::string root, std::optional<StorageIdentity> expectedIdentity, StorageScanOptions options,
    std::shared_ptr<StorageCancellation> cancellation, Progress progress) const {
    // Held by shared_ptr because a std::function must be copyable and a std::promise is not.
    auto promise = std::make_shared<std::promise<std::shared_ptr<const StorageInventory>>>();
    auto future = promise->get_future();
    scan(std::move(root), expectedIdentity, options, std::move(cancellation), std::move(progress),
         [promise](std::shared_ptr<const StorageInventory> inventory, std::exception_ptr failure) {
             if (failure) promise->set_exception(failure);
             else promise->set_value(std::move(inventory));
         });
    return future;
}

void StorageScanner::scan(std::string root, std::optional<StorageIdentity> expectedIdentity, StorageScanOptions options,
                          std::shared_ptr<StorageCancellation> cancellation, Progress progress, Completion done) const {
    // The thread works on a copy of the scanner, so the caller may destroy the original while the
    // scan runs; of the clock only the pointer is copied.
    std::thread([scanner = *this, root = std::move(root), expectedIdentity, options,
                 cancellation = std::move(cancellation), progress = std::move(progress),
                 done = std::move(done)]() mutable {
        Linux::lowerCurrentThreadPriority();
        std::shared_ptr<const StorageInventory> inventory;
        std::exception_ptr failure;
        // An exception that left the thread function would end the process, so it is carried to
        // `done` instead.
        try {
            inventory = scanner.scanHere(root, expectedIdentity, options, std::move(cancellation), progress);
        } catch (...) {
            failure = std::current_exception();
        }
        // Stands outside the try block, so `done` is called once whatever the walk did; it must
        // not throw itself.
        done(std::move(inventory), failure);
    }).detach();
}

} // namespace quarno
