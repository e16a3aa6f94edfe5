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

std::future<std::shared_ptr<const StorageInventory>>
StorageScanner::scan(std::string root, std::optional<StorageIdentity> expectedIdentity, StorageScanOptions options,
                     std::shared_ptr<StorageCancellation> cancellation, Progress progress) const {
    std::promise<std::shared_ptr<const StorageInventory>> promise;
    auto future = promise.get_future();
    std::thread([scanner = *this, root = std::move(root), expectedIdentity, options,
                 cancellation = std::move(cancellation), progress = std::move(progress),
                 promise = std::move(promise)]() mutable {
        Linux::lowerCurrentThreadPriority();
        try {
            promise.set_value(scanner.scanHere(root, expectedIdentity, options, std::move(cancellation), progress));
        } catch (...) {
            promise.set_exception(std::current_exception());
        }
    }).detach();
    return future;
}

} // namespace quarno
