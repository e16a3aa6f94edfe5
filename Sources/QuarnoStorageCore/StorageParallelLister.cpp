#include "QuarnoStorageCore/StorageParallelLister.h"

#include "QuarnoStorageCore/Linux/DirectoryListing.h"
#include "QuarnoStorageCore/Linux/EntryStatus.h"
#include "QuarnoStorageCore/StorageWalkRules.h"

#include "QuarnoFoundation/Clock.h"

#include <algorithm>
#include <cerrno>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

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

constexpr int openRetries = 2000; // about two seconds of waiting for a free descriptor

void raiseDescriptorLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

} // namespace

struct StorageParallelLister::Task {
    std::vector<std::uint32_t> key;
    std::shared_ptr<SharedDescriptor> parent;
    int descriptor = -1; // the root's, already open
    std::string name;
    std::string path; // kept only for the inspect hook
    StorageMetadata examined;
    std::int64_t depth = 0;
    StorageListing* listing = nullptr;
    int retries = 0;
};

bool StorageParallelLister::Later::operator()(const Task* a, const Task* b) const {
    return std::lexicographical_compare(b->key.begin(), b->key.end(), a->key.begin(), a->key.end());
}

StorageParallelLister::StorageParallelLister(const Settings& settings) : settings_(settings) {}

StorageParallelLister::~StorageParallelLister() {
    finish();
    while (!queue_.empty()) {
        delete queue_.top();
        queue_.pop();
    }
}

int StorageParallelLister::defaultThreads() {
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 16u));
}

StorageListing& StorageParallelLister::start(int rootDescriptor, const std::string& rootPath,
                                             const StorageMetadata& rootMetadata) {
    raiseDescriptorLimit();
    root_ = std::make_unique<StorageListing>();
    auto* task = new Task;
    task->descriptor = rootDescriptor;
    task->path = rootPath == "/" ? std::string() : rootPath;
    task->examined = rootMetadata;
    task->listing = root_.get();
    queue_.push(task);
    lastCheck_ = lastProgress_ = settings_.began;
    running_ = settings_.threads;
    for (int i = 0; i < settings_.threads; ++i)
        workers_.emplace_back([this] {
            work();
            std::lock_guard lock(mutex_);
            --running_;
            wake_.notify_all();
        });
    return *root_;
}

void StorageParallelLister::waitFor(const StorageListing& listing) {
    if (listing.done.load(std::memory_order_acquire)) return;
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [&] { return listing.done.load(std::memory_order_acquire) || running_ == 0; });
}

void StorageParallelLister::finish() {
    enough_ = true;
    wake_.notify_all();
    for (auto& worker : workers_) worker.join();
    workers_.clear();
}

void StorageParallelLister::work() {
    while (true) {
        Task* task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return !queue_.empty() || active_ == 0 || enough_ || stop_ != Stop::none; });
            if (enough_ || stop_ != Stop::none || queue_.empty()) {
                wake_.notify_all();
                return;
            }
            task = queue_.top();
            queue_.pop();
            ++active_;
        }
        list(*task);
        std::lock_guard lock(mutex_);
        --active_;
        wake_.notify_all();
    }
}

bool StorageParallelLister::shouldStop() {
    if (stop_ != Stop::none || enough_) return true;
    if (settings_.cancellation && settings_.cancellation->isCancelled()) {
        stop_ = Stop::cancelled;
        return true;
    }
    if (settings_.clock->monotonic() - settings_.began >= settings_.options->maxDuration()) {
        stop_ = Stop::timeLimit;
        return true;
    }
    return false;
}

void StorageParallelLister::list(Task& task) {
    std::unique_ptr<Task> owned(&task);
    StorageListing& listing = *task.listing;
    auto finish = [&](StorageListing::Outcome outcome) {
        listing.outcome = outcome;
        listing.done.store(true, std::memory_order_release);
    };
    if (shouldStop()) return; // stays pending

    int descriptor = task.descriptor;
    if (descriptor < 0) {
        descriptor = ::openat(task.parent->get(), task.name.c_str(), StorageWalkRules::directoryFlags);
        if (descriptor < 0) {
            int error = errno;
            if ((error == EMFILE || error == ENFILE) && ++task.retries < openRetries) {
                // Wait for a descriptor rather than lose the folder: try again later.
                owned.release();
                ::usleep(1000);
                std::lock_guard lock(mutex_);
                queue_.push(&task);
                return;
            }
            listing.error = error;
            return finish(StorageListing::Outcome::openFailed);
        }
        auto now = Linux::descriptorStatus(descriptor);
        if (!now || now->device != task.examined.device || now->inode != task.examined.inode) {
            ::close(descriptor);
            return finish(StorageListing::Outcome::identityChanged);
        }
    }
    task.parent.reset();
    auto directory = std::make_shared<SharedDescriptor>(descriptor);

    static thread_local std::unique_ptr<char[]> buffer(new char[Linux::DirectoryListing::bufferSize]);
    Linux::DirectoryListing reader(descriptor, buffer.get());
    std::vector<Task*> subfolders;
    std::string_view name;
    bool stopped = false;
    std::uint64_t bytes = 0;
    while (true) {
        if (shouldStop()) {
            stopped = true;
            break;
        }
        auto step = reader.next(name);
        if (step != Linux::DirectoryListing::Step::entry) {
            if (step == Linux::DirectoryListing::Step::failed) listing.entries.emplace_back().type = StorageListing::Entry::Type::readError;
            break;
        }
        if (!StorageWalkRules::isValidName(name)) {
            listing.entries.emplace_back().type = StorageListing::Entry::Type::invalidName;
            continue;
        }
        if (name == "." || name == "..") continue;
        StorageListing::Entry entry;
        entry.nameOffset = static_cast<std::uint32_t>(listing.names.size());
        entry.nameLength = static_cast<std::uint16_t>(name.size());
        listing.names.append(name);
        auto metadata = Linux::entryStatus(descriptor, name.data());
        if (!metadata) {
            entry.type = StorageListing::Entry::Type::failed;
            entry.reason = StorageWalkRules::isPermission(errno) ? StorageIssueReason::permission
                                                                 : StorageIssueReason::unreadable;
            listing.entries.push_back(std::move(entry));
            continue;
        }
        std::string path;
        if (*settings_.inspect) {
            path = task.path + "/" + std::string(name);
            if (!StorageWalkRules::inspectEntry(*settings_.inspect, *metadata, path, entry.reason)) {
                entry.type = StorageListing::Entry::Type::failed;
                listing.entries.push_back(std::move(entry));
                continue;
            }
        }
        const bool onVolume = settings_.volume.holds(*metadata);
        entry.keep(*metadata, onVolume);
        if ((S_ISREG(metadata->mode) || S_ISLNK(metadata->mode)) && onVolume)
            bytes += metadata->links > 1 ? metadata->logical / metadata->links : metadata->logical;
        if (onVolume && S_ISDIR(metadata->mode) && !metadata->dataless &&
            task.depth < settings_.options->maxDepth()) {
            entry.child = std::make_unique<StorageListing>();
            auto* subfolder = new Task;
            subfolder->key = task.key;
            subfolder->key.push_back(static_cast<std::uint32_t>(listing.entries.size()));
            subfolder->parent = directory;
            subfolder->name = std::string(name);
            subfolder->path = std::move(path);
            subfolder->examined = *metadata;
            subfolder->depth = task.depth + 1;
            subfolder->listing = entry.child.get();
            subfolders.push_back(subfolder);
        }
        listing.entries.push_back(std::move(entry));
    }
    if (!stopped) {
        auto now = Linux::descriptorStatus(descriptor);
        listing.changedWhileRead =
            !now || !(now->modified == task.examined.modified) || !(now->changed == task.examined.changed);
    }
    listing.entries.shrink_to_fit();
    listing.names.shrink_to_fit();
    const std::size_t entries = listing.entries.size();
    logicalBytes_ += bytes;
    if (stopped) {
        for (auto* subfolder : subfolders) delete subfolder;
        subfolders.clear();
    }
    {
        std::lock_guard lock(mutex_);
        for (auto* subfolder : subfolders) queue_.push(subfolder);
    }
    wake_.notify_all();
    finish(stopped ? StorageListing::Outcome::stopped : StorageListing::Outcome::listed);
    finished(entries);
}

void StorageParallelLister::finished(std::size_t entries) {
    std::int64_t listed = listed_ += static_cast<std::int64_t>(entries);
    report();
    if (listed < settings_.options->maxEntries()) return;
    // Deciding the limit walks the finished prefix; do it at most every 10 ms.
    double now = settings_.clock->monotonic();
    double last = lastCheck_.load();
    if (now - last < 0.01 || !lastCheck_.compare_exchange_strong(last, now)) return;
    std::int64_t count = 1;
    if (prefix(*root_, count) != Prefix::undecided) {
        enough_ = true;
        wake_.notify_all();
    }
}

// Reads the finished listings in pre-order, counting nodes as the depth-first walk
// would append them: `decided` once it meets the entry that would exceed the limit,
// `undecided` at a listing not finished yet, `more` when a folder ends first.
StorageParallelLister::Prefix StorageParallelLister::prefix(const StorageListing& listing,
                                                            std::int64_t& count) const {
    if (!listing.done.load(std::memory_order_acquire)) return Prefix::undecided;
    const std::int64_t limit = settings_.options->maxEntries();
    for (const auto& entry : listing.entries) {
        using Type = StorageListing::Entry::Type;
        if (entry.type == Type::invalidName) continue;
        if (entry.type == Type::readError) break;
        if (count >= limit) return Prefix::decided;
        ++count;
        if (!entry.child) continue;
        const StorageListing& child = *entry.child;
        if (!child.done.load(std::memory_order_acquire)) return Prefix::undecided;
        if (child.outcome == StorageListing::Outcome::listed) {
            Prefix inner = prefix(child, count);
            if (inner != Prefix::more) return inner;
        } else if (child.outcome != StorageListing::Outcome::openFailed &&
                   child.outcome != StorageListing::Outcome::identityChanged) {
            return Prefix::undecided;
        }
    }
    return Prefix::more;
}

void StorageParallelLister::report() {
    if (!*settings_.progress) return;
    double now = settings_.clock->monotonic();
    double last = lastProgress_.load();
    if (now - last < 0.1 || !lastProgress_.compare_exchange_strong(last, now)) return;
    (*settings_.progress)(StorageProgress{std::min(listed_.load(), settings_.options->maxEntries()),
                                          logicalBytes_.load(), now - settings_.began});
}

} // namespace quarno
