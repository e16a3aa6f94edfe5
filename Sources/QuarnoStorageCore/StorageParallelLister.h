#pragma once

#include "QuarnoStorageCore/StorageListing.h"
#include "QuarnoStorageCore/StorageScanner.h"
#include "QuarnoStorageCore/StorageVolume.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quarno {

class Clock;

// Lists and stats directories on several threads while the replay reads the listings
// in depth-first pre-order. Work is taken in pre-order priority (a folder's key is the
// path of listing positions that leads to it), so the listings the replay needs next
// are made first. Each listing is handed over in pieces as it is read, which lets the
// replay build the inventory, report progress and stop the workers (the entry limit)
// while a large folder is still being read. A worker starts no new folder while the
// listings not yet replayed hold more entries than the scan may keep, except the
// folder the replay waits for, so memory follows the entry limit.
//
// The result depends on timing only when the time limit or a cancellation stops it:
// then every folder that was being read, or whose subfolders were not all read, is
// unfinished, and folders never opened stay pending.
class StorageParallelLister {
public:
    enum class Stop { none, cancelled, timeLimit };

    struct Settings {
        const StorageScanOptions* options;
        const StorageScanner::Inspect* inspect;
        const StorageCancellation* cancellation;
        const Clock* clock;
        double began;
        StorageVolume volume;
        int threads;
    };

    // How a listing ended, once `next` gave its last piece.
    struct Ending {
        StorageListing::Outcome outcome;
        int error;
        bool changedWhileRead;
    };

    explicit StorageParallelLister(const Settings& settings);
    ~StorageParallelLister();
    StorageParallelLister(const StorageParallelLister&) = delete;
    StorageParallelLister& operator=(const StorageParallelLister&) = delete;

    // Starts listing the tree below an open, checked root directory (the descriptor is
    // taken) and returns the root's listing at once.
    std::shared_ptr<StorageListing> start(int rootDescriptor, const std::string& rootPath,
                                          const StorageMetadata& rootMetadata);
    // The listing's next piece, waiting for the worker to hand it over; none once the
    // listing is done, or once every worker has stopped without reaching it.
    std::unique_ptr<StorageListing::Piece> next(StorageListing& listing);
    // After `next` gave none.
    Ending ending(const StorageListing& listing);
    // The replay met the entry limit: the workers stop at their next entry.
    void enough();
    // Stops the workers and joins them.
    void finish();
    Stop stop() const { return stop_.load(); }

    // The most threads a scan uses.
    static int defaultThreads();
    // Workers that the free descriptors allow, at most `wanted`; 1 means the
    // depth-first walk on the scan's own thread.
    static int threadsWithin(int wanted);

private:
    struct Task;
    using TaskQueue = std::vector<std::unique_ptr<Task>>; // a heap, earliest in pre-order on top

    void work();
    void list(std::unique_ptr<Task> task);
    void handOver(StorageListing& listing, std::unique_ptr<StorageListing::Piece>& piece,
                  std::vector<std::unique_ptr<Task>>& subfolders);
    void end(StorageListing& listing, StorageListing::Outcome outcome);
    void push(std::unique_ptr<Task> task);
    std::unique_ptr<Task> pop();
    bool mayTake() const;
    void spawnWorker();
    bool shouldStop(double& now);

    Settings settings_;
    const std::size_t pieceEntries_;
    const std::int64_t aheadLimit_;

    std::mutex mutex_;
    std::condition_variable wake_;       // workers: new tasks, room ahead, stop
    std::condition_variable handedOver_; // the replay: a piece or an ending
    TaskQueue queue_;
    const StorageListing* awaited_ = nullptr; // the listing the replay waits for
    std::int64_t ahead_ = 0;                  // entries handed over, not yet taken by the replay
    int active_ = 0;
    int idle_ = 0;
    int running_ = 0;
    bool finishing_ = false;
    std::vector<std::thread> workers_;

    std::atomic<Stop> stop_{Stop::none};
    std::atomic<bool> enough_{false};
};

} // namespace quarno
