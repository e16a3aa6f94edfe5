#pragma once

#include "QuarnoStorageCore/StorageListing.h"
#include "QuarnoStorageCore/StorageScanner.h"
#include "QuarnoStorageCore/StorageVolume.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <queue>
#include <string>
#include <thread>
#include <vector>

namespace quarno {

class Clock;

// Lists and stats directories on several threads. Work is taken in pre-order
// priority (a folder's key is the path of listing positions that leads to it), so
// the finished listings grow as a prefix of the depth-first order, and the lister
// stops as soon as that prefix decides where the entry limit falls.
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
        const StorageScanner::Progress* progress;
        const StorageCancellation* cancellation;
        const Clock* clock;
        double began;
        StorageVolume volume;
        int threads;
    };

    explicit StorageParallelLister(const Settings& settings);
    ~StorageParallelLister();

    // Starts listing the tree below an open, checked root directory (the descriptor is
    // taken) on the worker threads, and returns the root's listing at once.
    StorageListing& start(int rootDescriptor, const std::string& rootPath, const StorageMetadata& rootMetadata);
    // Waits until a listing is done, or until the workers have all stopped (it then
    // stays pending). The replay reads the listings in pre-order while they are made.
    void waitFor(const StorageListing& listing);
    // Asks the workers to stop (the replay met the entry limit) and joins them.
    void finish();
    Stop stop() const { return stop_.load(); }

    // The most threads a scan uses.
    static int defaultThreads();

private:
    struct Task;
    struct Later {
        bool operator()(const Task* a, const Task* b) const;
    };

    void work();
    void list(Task& task);
    bool shouldStop();
    void finished(std::size_t entries);
    enum class Prefix { decided, undecided, more };
    Prefix prefix(const StorageListing& listing, std::int64_t& count) const;
    void report();

    Settings settings_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::priority_queue<Task*, std::vector<Task*>, Later> queue_;
    int active_ = 0;
    std::atomic<Stop> stop_{Stop::none};
    std::atomic<bool> enough_{false};
    std::atomic<std::int64_t> listed_{1};
    std::atomic<std::uint64_t> logicalBytes_{0};
    std::atomic<double> lastCheck_{0.0};
    std::atomic<double> lastProgress_{0.0};
    std::unique_ptr<StorageListing> root_;
    std::vector<std::thread> workers_;
    int running_ = 0;
};

} // namespace quarno
