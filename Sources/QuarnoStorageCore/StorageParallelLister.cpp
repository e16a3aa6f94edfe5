/*
 * Reads the folders of a tree on several threads while one consumer takes the results in
 * depth-first pre-order. `start` queues the root; a worker pops the earliest folder, reads it in
 * `list`, passes entries and subfolders on through `handOver` and closes the listing with `end`.
 * The consumer calls `next` until it gives null, then `ending`. One mutex guards the queue, the
 * listings and the counters; `wake_` rouses workers and `handedOver_` the consumer. Entries not
 * yet consumed are counted in `ahead_`, which holds workers back at `aheadLimit_`.
 */
#include "QuarnoStorageCore/StorageParallelLister.h"

#include "QuarnoStorageCore/Linux/DirectoryListing.h"
#include "QuarnoStorageCore/Linux/EntryStatus.h"
#include "QuarnoStorageCore/StorageWalkRules.h"

#include "QuarnoFoundation/Clock.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <thread>
#include <utility>

namespace quarno {
namespace {

// A directory descriptor shared by a folder's task and its subfolders' tasks until
// each of them has opened itself relative to it.
class SharedDescriptor {
public:
    explicit SharedDescriptor(int fd) : fd_(fd) {}
    ~SharedDescriptor() { ::close(fd_); }
    SharedDescriptor(const SharedDescriptor&) = delete;
    SharedDescriptor& operator=(const SharedDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

constexpr int openRetries = 2000;         // about two seconds of waiting for a free descriptor
constexpr double handOverInterval = 0.05; // a slow folder still hands over twenty pieces a second
constexpr int descriptorsPerWorker = 8;   // the folder it reads, and parents its queued subfolders hold
constexpr int descriptorsKeptFree = 32;   // for the rest of the process

// Lifts the soft limit to the hard one. A refusal is ignored, as the caller reads the limit again
// afterwards.
void raiseDescriptorLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

// Descriptors open in this process, 0 when /proc does not say.
int openDescriptors() {
    int fd = ::open("/proc/self/fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 0;
    DIR* directory = ::fdopendir(fd);
    if (!directory) {
        ::close(fd);
        return 0;
    }
    int count = 0;
    while (const dirent* entry = ::readdir(directory))
        if (entry->d_name[0] != '.') ++count;
    ::closedir(directory);
    return count;
}

} // namespace

struct StorageParallelLister::Task {
    Task() = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (descriptor >= 0) ::close(descriptor); // a root never listed
    }

    // Entry positions from the root down: the root's key is empty, its entry 3 has 3, and entry 0
    // within that has 3, 0.
    std::vector<std::uint32_t> key;
    std::shared_ptr<SharedDescriptor> parent;
    int descriptor = -1; // the root's, already open, until its listing takes it
    std::string name;
    std::string path; // kept only for the inspect hook
    StorageMetadata examined;
    std::int64_t depth = 0;
    std::shared_ptr<StorageListing> listing;
    int retries = 0;
};

namespace {

template <typename TaskPointer>
bool later(const TaskPointer& a, const TaskPointer& b) {
    // The arguments are swapped because a standard heap keeps its greatest element in front; this
    // way the front has the smallest key. Keys 1 and 1, 4 both come before 2, so a folder precedes
    // its contents and those precede its later siblings.
    return std::lexicographical_compare(b->key.begin(), b->key.end(), a->key.begin(), a->key.end());
}

} // namespace

// With 10000 entries allowed, a piece holds 1250 and the limit ahead is 16384; with 100000 they
// are 4096 and 25000.
StorageParallelLister::StorageParallelLister(const Settings& settings)
    : settings_(settings),
      // Small limits get small pieces, so that reading ahead of the replay stays small too.
      pieceEntries_(static_cast<std::size_t>(std::clamp<std::int64_t>(settings.options->maxEntries() / 8, 64, 4096))),
      aheadLimit_(std::max<std::int64_t>(settings.options->maxEntries() / 4, 4 * 4096)) {}

StorageParallelLister::~StorageParallelLister() { finish(); }

int StorageParallelLister::defaultThreads() {
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 16u));
}

// With a limit of 64 and 12 descriptors open, 20 are left, enough for 2 workers. Room for fewer
// than two still gives one.
int StorageParallelLister::threadsWithin(int wanted) {
    raiseDescriptorLimit();
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return wanted;
    const long free = static_cast<long>(limit.rlim_cur) - openDescriptors() - descriptorsKeptFree;
    const long workers = free / descriptorsPerWorker;
    if (workers < 2) return 1;
    return static_cast<int>(std::min<long>(wanted, workers));
}

std::shared_ptr<StorageListing> StorageParallelLister::start(int rootDescriptor, const std::string& rootPath,
                                                             const StorageMetadata& rootMetadata) {
    auto task = std::make_unique<Task>();
    task->descriptor = rootDescriptor;
    // An empty path for "/" keeps joined paths at "/etc" rather than "//etc".
    task->path = rootPath == "/" ? std::string() : rootPath;
    task->examined = rootMetadata;
    task->listing = std::make_shared<StorageListing>();
    auto root = task->listing;
    std::lock_guard lock(mutex_);
    push(std::move(task));
    spawnWorker(); // more follow as folders are queued
    return root;
}

// Call with `mutex_` held. `running_` rises before the thread starts, so that `next` does not
// mistake a starting worker for none left. It falls under the lock with a notice, since the
// consumer may be waiting for a listing that no one will finish.
void StorageParallelLister::spawnWorker() {
    if (finishing_ || static_cast<int>(workers_.size()) >= settings_.threads) return;
    ++running_;
    workers_.emplace_back([this] {
        work();
        std::lock_guard lock(mutex_);
        --running_;
        handedOver_.notify_all();
    });
}

void StorageParallelLister::push(std::unique_ptr<Task> task) {
    queue_.push_back(std::move(task));
    std::push_heap(queue_.begin(), queue_.end(), later<std::unique_ptr<Task>>);
}

std::unique_ptr<StorageParallelLister::Task> StorageParallelLister::pop() {
    std::pop_heap(queue_.begin(), queue_.end(), later<std::unique_ptr<Task>>);
    auto task = std::move(queue_.back());
    queue_.pop_back();
    return task;
}

// The folder the replay waits for is always the earliest queued, so it is never held back.
bool StorageParallelLister::mayTake() const {
    return !queue_.empty() && (ahead_ < aheadLimit_ || queue_.front()->listing.get() == awaited_);
}

// Waits until the listing has a piece or is done, or no worker is left. The last case covers
// folders that a stopped walk left pending, whose `done` stays false. Null means nothing more will
// come.
std::unique_ptr<StorageListing::Piece> StorageParallelLister::next(StorageListing& listing) {
    std::unique_lock lock(mutex_);
    if (!listing.first && !listing.done && running_ > 0) {
        awaited_ = &listing;
        if (ahead_ >= aheadLimit_) wake_.notify_all(); // a worker held back may take it
        handedOver_.wait(lock, [&] { return listing.first || listing.done || running_ == 0; });
        awaited_ = nullptr;
    }
    if (!listing.first) return nullptr;
    auto piece = std::move(listing.first);
    listing.first = std::move(piece->next);
    // The caller now owns the piece and may free it, so `last` must not keep pointing at it.
    if (!listing.first) listing.last = nullptr;
    const bool heldBack = ahead_ >= aheadLimit_;
    ahead_ -= static_cast<std::int64_t>(piece->entries.size());
    if (heldBack && ahead_ < aheadLimit_) wake_.notify_all();
    return piece;
}

StorageParallelLister::Ending StorageParallelLister::ending(const StorageListing& listing) {
    std::lock_guard lock(mutex_);
    return {listing.outcome, listing.error, listing.changedWhileRead};
}

void StorageParallelLister::enough() {
    enough_ = true;
    // Taking the lock after setting the flag keeps a worker that has just tested its wait
    // condition from missing the notice.
    std::lock_guard lock(mutex_);
    wake_.notify_all();
}

// Joins outside the lock, since workers need it to leave. The emptied list lets a second call,
// such as the destructor's, find nothing to join.
void StorageParallelLister::finish() {
    {
        std::lock_guard lock(mutex_);
        enough_ = true;
        finishing_ = true;
        wake_.notify_all();
    }
    // No worker is added once `finishing_` is set.
    for (auto& worker : workers_) worker.join();
    workers_.clear();
}

void StorageParallelLister::work() {
    while (true) {
        std::unique_ptr<Task> task;
        {
            std::unique_lock lock(mutex_);
            ++idle_;
            // An empty queue alone does not end the wait, since an active worker may still add
            // subfolders.
            wake_.wait(lock,
                       [&] { return enough_ || stop_ != Stop::none || mayTake() || (queue_.empty() && active_ == 0); });
            --idle_;
            if (enough_ || stop_ != Stop::none || queue_.empty()) {
                // Passes the end on: a worker that set `stop_` comes back here and wakes those
                // still asleep.
                wake_.notify_all();
                return;
            }
            task = pop();
            // Counted under the same lock as the pop, so that no other worker sees an empty queue
            // and nobody active while this folder is being read.
            ++active_;
        }
        list(std::move(task));
        std::lock_guard lock(mutex_);
        // The last one to finish with nothing queued lets the others end.
        if (--active_ == 0 && queue_.empty()) wake_.notify_all();
    }
}

// Runs without the lock, before each entry. `now` stays untouched when an earlier stop or a
// cancellation is found, so use it only after false. Reaching the duration exactly counts as a
// stop.
bool StorageParallelLister::shouldStop(double& now) {
    if (stop_ != Stop::none || enough_) return true;
    if (settings_.cancellation && settings_.cancellation->isCancelled()) {
        stop_ = Stop::cancelled;
        return true;
    }
    now = settings_.clock->monotonic();
    if (now - settings_.began >= settings_.options->maxDuration()) {
        stop_ = Stop::timeLimit;
        return true;
    }
    return false;
}

// Publishes entries and their subfolders under one lock. An empty piece stays with the caller,
// which goes on filling it; otherwise the piece is moved away and `piece` is left null.
void StorageParallelLister::handOver(StorageListing& listing, std::unique_ptr<StorageListing::Piece>& piece,
                                     std::vector<std::unique_ptr<Task>>& subfolders) {
    std::lock_guard lock(mutex_);
    if (!piece->entries.empty()) {
        ahead_ += static_cast<std::int64_t>(piece->entries.size());
        StorageListing::Piece* handed = piece.get();
        (listing.last ? listing.last->next : listing.first) = std::move(piece);
        listing.last = handed;
        if (awaited_ == &listing) handedOver_.notify_one();
    }
    if (!subfolders.empty()) {
        // Wake only as many workers as there are new folders.
        const auto woken = std::min(subfolders.size(), static_cast<std::size_t>(idle_));
        for (auto& subfolder : subfolders) push(std::move(subfolder));
        subfolders.clear();
        for (std::size_t i = 0; i < woken; ++i) wake_.notify_one();
        if (idle_ == 0) spawnWorker();
    }
}

// Must come after the last hand-over: once `done` is set and the chain is empty, `next` gives null
// and the consumer moves on.
void StorageParallelLister::end(StorageListing& listing, StorageListing::Outcome outcome) {
    std::lock_guard lock(mutex_);
    listing.outcome = outcome;
    listing.done = true;
    if (awaited_ == &listing) handedOver_.notify_one();
}

void StorageParallelLister::list(std::unique_ptr<Task> task) {
    StorageListing& listing = *task->listing;
    double now = 0.0;
    if (shouldStop(now)) return; // stays pending

    // Taking the root's descriptor out of the task keeps the task's destructor from closing it
    // too. Other tasks give -1 and open their folder by name.
    int descriptor = std::exchange(task->descriptor, -1);
    if (descriptor < 0) {
        descriptor = ::openat(task->parent->get(), task->name.c_str(), StorageWalkRules::directoryFlags);
        if (descriptor < 0) {
            const int error = errno;
            // The task goes back with its key unchanged and so regains its place in the queue.
            if ((error == EMFILE || error == ENFILE) && ++task->retries < openRetries) {
                // Wait for a descriptor rather than lose the folder: try again later.
                ::usleep(1000);
                std::lock_guard lock(mutex_);
                push(std::move(task));
                return;
            }
            {
                std::lock_guard lock(mutex_);
                listing.error = error;
            }
            return end(listing, StorageListing::Outcome::openFailed);
        }
        auto opened = Linux::descriptorStatus(descriptor);
        // The name may have come to mean another folder since the parent was listed, so identity
        // is checked before anything is read.
        if (!opened || opened->device != task->examined.device || opened->inode != task->examined.inode) {
            ::close(descriptor);
            return end(listing, StorageListing::Outcome::identityChanged);
        }
    }
    // Lets the parent's descriptor close as soon as its last holder is gone.
    task->parent.reset();
    auto directory = std::make_shared<SharedDescriptor>(descriptor);

    static thread_local std::unique_ptr<char[]> buffer(new char[Linux::DirectoryListing::bufferSize]);
    Linux::DirectoryListing reader(descriptor, buffer.get());
    auto piece = std::make_unique<StorageListing::Piece>();
    std::vector<std::unique_ptr<Task>> subfolders;
    std::uint32_t position = 0; // of the entry in the whole listing, for the subfolders' keys
    double lastHandOver = settings_.clock->monotonic();
    std::string_view name;
    bool stopped = false;
    while (true) {
        if (shouldStop(now)) {
            stopped = true;
            break;
        }
        if (piece->entries.size() >= pieceEntries_ || now - lastHandOver >= handOverInterval) {
            handOver(listing, piece, subfolders);
            if (!piece) piece = std::make_unique<StorageListing::Piece>();
            lastHandOver = now;
        }
        auto step = reader.next(name);
        if (step != Linux::DirectoryListing::Step::entry) {
            // The error becomes the last entry, so the entries read before it are still replayed.
            if (step == Linux::DirectoryListing::Step::failed)
                piece->entries.emplace_back().type = StorageListing::Entry::Type::readError;
            break;
        }
        if (!StorageWalkRules::isValidName(name)) {
            piece->entries.emplace_back().type = StorageListing::Entry::Type::invalidName;
            ++position;
            continue;
        }
        if (name == "." || name == "..") continue;
        StorageListing::Entry entry;
        entry.nameOffset = static_cast<std::uint32_t>(piece->names.size());
        entry.nameLength = static_cast<std::uint16_t>(name.size());
        piece->names.append(name);
        auto metadata = Linux::entryStatus(descriptor, name.data());
        if (!metadata) {
            entry.type = StorageListing::Entry::Type::failed;
            // `errno` still belongs to the failed status call, so no other call may come in
            // between.
            entry.reason =
                StorageWalkRules::isPermission(errno) ? StorageIssueReason::permission : StorageIssueReason::unreadable;
            piece->entries.push_back(std::move(entry));
            ++position;
            continue;
        }
        std::string path;
        if (*settings_.inspect) {
            path = task->path + "/" + std::string(name);
            if (!StorageWalkRules::inspectEntry(*settings_.inspect, *metadata, path, entry.reason)) {
                entry.type = StorageListing::Entry::Type::failed;
                piece->entries.push_back(std::move(entry));
                ++position;
                continue;
            }
        }
        const bool onVolume = settings_.volume.holds(*metadata);
        entry.keep(*metadata, onVolume);
        // The root has depth 0: a maximum of 1 queues its folders but none inside them.
        if (onVolume && S_ISDIR(metadata->mode) && !metadata->dataless && task->depth < settings_.options->maxDepth()) {
            auto subfolder = std::make_unique<Task>();
            subfolder->key = task->key;
            subfolder->key.push_back(position);
            subfolder->parent = directory;
            subfolder->name = std::string(name);
            subfolder->path = std::move(path);
            subfolder->examined = *metadata;
            subfolder->depth = task->depth + 1;
            subfolder->listing = std::make_shared<StorageListing>();
            // Set after `keep`, which overwrites the flags. The replay matches children to entered
            // entries by order, so flag and child are added together.
            entry.flags |= StorageListing::Entry::entered;
            piece->children.push_back(subfolder->listing);
            subfolders.push_back(std::move(subfolder));
        }
        piece->entries.push_back(std::move(entry));
        ++position;
    }
    bool changed = false;
    if (!stopped) {
        auto after = Linux::descriptorStatus(descriptor);
        // Compared with the times taken before the folder was read, so a change during the reading
        // shows; a status that cannot be read counts as a change too.
        changed =
            !after || !(after->modified == task->examined.modified) || !(after->changed == task->examined.changed);
    }
    // A stopped walk opens no more folders; the queued ones stay pending.
    if (stopped) subfolders.clear();
    // Hands over the partial last piece, also after a stop, so entries already read are not lost.
    handOver(listing, piece, subfolders);
    {
        // Written before `end`, because the consumer may read it as soon as the listing is done.
        std::lock_guard lock(mutex_);
        listing.changedWhileRead = changed;
    }
    end(listing, stopped ? StorageListing::Outcome::stopped : StorageListing::Outcome::listed);
}

} // namespace quarno
