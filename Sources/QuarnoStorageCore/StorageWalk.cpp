/*
 * Checks and opens the scan root, then fills an inventory builder with nodes for the entries it
 * accepts. `run` picks between two routes: `walk` reads directories itself and recurses, while
 * `replay` turns the listings of parallel threads into nodes in the same depth-first manner. Both
 * go through `append` for nodes and sizes and `mark` for issues, and share the state that tells
 * complete, partial, limited and cancelled scans apart. The root must be appended first, since its
 * node is addressed as 0. Building the inventory uses up the builder, so an object serves one run.
 */
#include "QuarnoStorageCore/StorageWalk.h"

#include "QuarnoStorageCore/Linux/DirectoryListing.h"
#include "QuarnoStorageCore/Linux/EntryStatus.h"
#include "QuarnoStorageCore/Linux/RemoteVolume.h"
#include "QuarnoStorageCore/StorageParallelLister.h"
#include "QuarnoStorageCore/StorageWalkRules.h"

#include "QuarnoFoundation/Clock.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace quarno {
namespace {

using StorageWalkRules::directoryFlags;
using StorageWalkRules::isPermission;
using StorageWalkRules::kindOf;
using StorageWalkRules::openFailure;
constexpr std::size_t keptIssues = 256;

// Closes its descriptor on every way out of a scope, exceptions included. `release` gives it up
// and leaves -1, which the destructor ignores.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

int openRootDirectory(const std::string& path, bool noSymlinks) {
    if (noSymlinks) {
        // Every component was resolved by realpath; refuse one that became a link since.
        open_how how{};
        // The mode in `how` must stay zero, because openat2 rejects one without O_CREAT or
        // O_TMPFILE.
        how.flags = static_cast<std::uint64_t>(directoryFlags);
        how.resolve = RESOLVE_NO_SYMLINKS;
        long fd = ::syscall(SYS_openat2, AT_FDCWD, path.c_str(), &how, sizeof how);
        // Only a kernel without openat2 goes on to plain open, where O_NOFOLLOW guards just the
        // last component. Other errors, such as ELOOP for a link, are final.
        if (fd >= 0 || errno != ENOSYS) return static_cast<int>(fd);
    }
    return ::open(path.c_str(), directoryFlags);
}

// Tidies the path by its text alone, without resolving links: `/data/./a/../b/` becomes `/data/b`.
// The root `/` keeps its slash.
std::string lexicallyStandardized(const std::string& root) {
    std::filesystem::path path(root);
    std::error_code error;
    if (path.is_relative()) path = std::filesystem::current_path(error) / path;
    std::string text = path.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

} // namespace

// The descriptor is a plain number here: whoever receives the struct has to close it or pass it
// on.
struct StorageWalk::RootFolder {
    std::string path;
    int descriptor;
    StorageMetadata metadata;
};

// Options, hooks and clock are held by reference and must outlive the walk. `lastProgress_` copies
// `began_`, so `began_` has to stay declared before it.
StorageWalk::StorageWalk(const StorageScanOptions& options, std::shared_ptr<StorageCancellation> cancellation,
                         const StorageScanner::Progress& progress, const StorageScanner::Inspect& inspect,
                         const Clock& clock, int threads)
    : options_(options), cancellation_(std::move(cancellation)), progress_(progress), inspect_(inspect), clock_(clock),
      threads_(threads), started_(clock.now()), began_(clock.monotonic()), lastProgress_(began_) {}

StorageWalk::RootFolder StorageWalk::openRoot(const std::string& root,
                                              std::optional<StorageIdentity> expectedIdentity) {
    if (root.empty()) throw StorageScanError::notDirectory();
    std::string path;
    // With an expected identity the folders above the root may be links, because device and inode
    // are compared below. Without one, realpath resolves the links first and the open then refuses
    // new ones.
    if (expectedIdentity) {
        path = lexicallyStandardized(root);
    } else {
        std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(root.c_str(), nullptr), &std::free);
        if (!resolved) throw StorageScanError::unavailable(errno);
        path = resolved.get();
    }
    struct stat link {};
    // Taken before the open so that the two can be compared: if the path came to name something
    // else in between, the scan ends with ESTALE.
    if (::lstat(path.c_str(), &link) != 0) throw StorageScanError::unavailable(errno);
    Descriptor descriptor(openRootDirectory(path, !expectedIdentity));
    if (descriptor.get() < 0) throw StorageScanError::unavailable(errno);
    auto metadata = Linux::descriptorStatus(descriptor.get());
    if (!metadata) throw StorageScanError::unavailable(errno);
    // Negative is an errno with its sign turned, positive a remote volume, and zero lets the
    // checks go on.
    int remote = Linux::RemoteVolume::classify(descriptor.get(), metadata->mountID);
    if (remote < 0) throw StorageScanError::unavailable(-remote);
    if (remote > 0) throw StorageScanError::remoteVolume();
    if (expectedIdentity && !(*expectedIdentity == StorageIdentity{metadata->device, metadata->inode}))
        throw StorageScanError::unavailable(ESTALE);
    if (static_cast<std::uint64_t>(link.st_dev) != metadata->device ||
        static_cast<std::uint64_t>(link.st_ino) != metadata->inode)
        throw StorageScanError::unavailable(ESTALE);
    if (!S_ISDIR(metadata->mode)) throw StorageScanError::notDirectory();
    // Ownership leaves `Descriptor` only here, so a failed check above still closes the directory.
    return {std::move(path), descriptor.release(), *metadata};
}

std::shared_ptr<const StorageInventory> StorageWalk::run(const std::string& root,
                                                         std::optional<StorageIdentity> expectedIdentity) {
    RootFolder folder = openRoot(root, expectedIdentity);
    volume_ = {folder.metadata.device, folder.metadata.mountID};
    nodes_ = std::make_unique<StorageInventoryBuilder>(folder.path, static_cast<std::size_t>(options_.maxEntries()));
    // Entries append `/` and their name, so the root `/` is stored as an empty string: `etc` gives
    // `/etc`, not `//etc`.
    if (!inspect_) path_.clear();
    else path_ = folder.path == "/" ? std::string() : folder.path;
    append(std::nullopt, StorageNode::nameOf(folder.path), &folder.metadata, true);
    report(true);
    if (folder.metadata.dataless) {
        ::close(folder.descriptor);
        nodes_->setCloudOnly(0);
        mark(0, StorageIssueReason::cloudOnly);
    } else if (const int threads = StorageParallelLister::threadsWithin(threads_); threads <= 1) {
        walk(folder.descriptor, 0, 0, folder.metadata);
    } else {
        StorageParallelLister lister({&options_, &inspect_, cancellation_.get(), &clock_, began_, volume_, threads});
        auto listing = lister.start(folder.descriptor, folder.path, folder.metadata);
        replay(*listing, 0, 0, lister);
        lister.finish();
        // `replay` does not call `shouldStop`, so on this route a stop by time or cancellation
        // reaches the state only here.
        const auto stop = lister.stop();
        if (stop == StorageParallelLister::Stop::cancelled) state_ = StorageScanState::cancelled;
        if (stop == StorageParallelLister::Stop::timeLimit) state_ = StorageScanState::limited;
    }
    // Partial only replaces complete: a limited or cancelled scan can have incomplete nodes too
    // and keeps its more specific state.
    if (nodes_->hasIncomplete() && state_ == StorageScanState::complete) state_ = StorageScanState::partial;
    report(true);
    return std::make_shared<const StorageInventory>(
        std::move(*nodes_).build(Uuid::random(), started_, clock_.now(), state_, std::move(issues_), issueCount_));
}

// Lists one folder and walks each subfolder it enters before reading the next name. Takes
// ownership of `descriptor`. `examined` is the folder's metadata from before this listing, the
// baseline for the change check at the end.
void StorageWalk::walk(int descriptor, std::int64_t node, std::int64_t depth, const StorageMetadata& examined) {
    Descriptor directory(descriptor);
    if (shouldStop(node)) return;
    Linux::DirectoryListing listing(directory.get(), listingBuffer(depth));
    const std::size_t pathLength = path_.size();
    std::string_view name;
    while (!shouldStop(node)) {
        auto step = listing.next(name);
        if (step != Linux::DirectoryListing::Step::entry) {
            if (step == Linux::DirectoryListing::Step::failed) mark(node, StorageIssueReason::unreadable);
            break;
        }
        if (!StorageWalkRules::isValidName(name)) {
            // A rejected name gets no node of its own to carry the issue, so the folder gets it.
            mark(node, StorageIssueReason::invalidName);
            continue;
        }
        if (name == "." || name == "..") continue;
        // Tested with an entry in hand, so a folder that ends exactly at the limit is not marked
        // as cut short.
        if (nodes_->count() >= options_.maxEntries()) {
            state_ = StorageScanState::limited;
            mark(node, StorageIssueReason::entryLimit);
            break;
        }
        // The listing's names are NUL-terminated in its buffer.
        auto metadata = Linux::entryStatus(directory.get(), name.data());
        if (!metadata) {
            // Saved first, since the calls that follow may change errno.
            int error = errno;
            std::int64_t child = append(node, name, nullptr, false);
            mark(child, isPermission(error) ? StorageIssueReason::permission : StorageIssueReason::unreadable);
            continue;
        }
        if (inspect_) {
            path_.append(1, '/').append(name);
            StorageIssueReason failure;
            bool inspected = StorageWalkRules::inspectEntry(inspect_, *metadata, path_, failure);
            if (!inspected) {
                path_.resize(pathLength);
                mark(append(node, name, nullptr, false), failure);
                continue;
            }
        }
        // Decided before the append, which gives no sizes to an entry on another volume. Such an
        // entry is not opened either, whatever its kind.
        const bool onVolume = volume_.holds(*metadata);
        std::int64_t child = append(node, name, &*metadata, onVolume);
        if (!onVolume) {
            mark(child, StorageIssueReason::otherVolume);
        } else if (!S_ISDIR(metadata->mode)) {
        } else if (metadata->dataless) {
            nodes_->setCloudOnly(child);
            mark(child, StorageIssueReason::cloudOnly);
        } else if (depth >= options_.maxDepth()) {
            // The root has depth 0. With a maximum of 1, a folder in the root is entered, while a
            // folder inside that one is kept as a node but not opened.
            mark(child, StorageIssueReason::depthLimit);
        } else {
            int opened = ::openat(directory.get(), name.data(), directoryFlags);
            if (opened < 0) {
                mark(child, openFailure(errno));
            } else {
                auto now = Linux::descriptorStatus(opened);
                // The name may have passed to another folder between the status call and the open,
                // and that folder's contents must not be listed under the old metadata.
                if (!now || now->device != metadata->device || now->inode != metadata->inode) {
                    ::close(opened);
                    mark(child, StorageIssueReason::changed);
                } else {
                    walk(opened, child, depth + 1, *metadata);
                }
            }
        }
        path_.resize(pathLength);
        report(false);
    }
    // Runs after the subfolders were walked, so an entry added or removed here in the meantime
    // shows up as a differing time.
    auto now = Linux::descriptorStatus(directory.get());
    if (!now || !(now->modified == examined.modified) || !(now->changed == examined.changed))
        mark(node, StorageIssueReason::changed);
    if (state_ == StorageScanState::cancelled || state_ == StorageScanState::limited) nodes_->markIncomplete(node);
}

// The rules of `walk`, applied to what the parallel listers found, piece by piece
// while they read. When the walk was stopped by time or cancellation, a folder not
// finished is incomplete, and with the time limit each such folder gets a `timeLimit`
// issue, innermost first, as the depth-first walk marks every folder still open when
// it stops.
bool StorageWalk::replay(StorageListing& listing, std::int64_t node, std::int64_t depth,
                         StorageParallelLister& lister) {
    using Type = StorageListing::Entry::Type;
    using Outcome = StorageListing::Outcome;
    auto piece = lister.next(listing);
    if (!piece) {
        // No first piece can mean an empty folder or one that was not read; the outcome tells
        // which.
        const auto ending = lister.ending(listing);
        if (ending.outcome == Outcome::openFailed) {
            mark(node, openFailure(ending.error));
            // Counts as finished: the issue stays with this folder, and its parent is not taken
            // for cut short.
            return true;
        }
        if (ending.outcome == Outcome::identityChanged) {
            mark(node, StorageIssueReason::changed);
            return true;
        }
        if (ending.outcome == Outcome::pending && node != 0) {
            nodes_->markIncomplete(node); // never opened: the walk stopped first
            return false;
        }
    }
    bool finished = true;
    for (; piece; piece = entryLimitReached_ ? nullptr : lister.next(listing)) {
        // Advanced only when an entered folder is replayed, so children pair up with those entries
        // in order. For a file followed by entered folders `b` and `c`, the first child belongs to
        // `b` and the second to `c`.
        auto children = piece->children.begin();
        for (const auto& entry : piece->entries) {
            if (entry.type == Type::invalidName) {
                mark(node, StorageIssueReason::invalidName);
                continue;
            }
            if (entry.type == Type::readError) {
                mark(node, StorageIssueReason::unreadable);
                break;
            }
            if (nodes_->count() >= options_.maxEntries()) {
                state_ = StorageScanState::limited;
                // Kept apart from `state_` so that each level of the recursion stops fetching
                // pieces and adds no second `entryLimit` issue.
                entryLimitReached_ = true;
                lister.enough();
                mark(node, StorageIssueReason::entryLimit);
                break;
            }
            const std::string_view name = piece->name(entry);
            if (entry.type == Type::failed) {
                mark(append(node, name, nullptr, false), entry.reason);
                report(false);
                continue;
            }
            const StorageMetadata metadata = entry.metadata();
            std::int64_t child = append(node, name, &metadata, entry.isOnVolume());
            if (!entry.isOnVolume()) {
                mark(child, StorageIssueReason::otherVolume);
            } else if (!S_ISDIR(metadata.mode)) {
            } else if (metadata.dataless) {
                nodes_->setCloudOnly(child);
                mark(child, StorageIssueReason::cloudOnly);
            } else if (depth >= options_.maxDepth()) {
                mark(child, StorageIssueReason::depthLimit);
            } else if (!entry.isEntered()) {
                nodes_->markIncomplete(child);
                finished = false;
            } else {
                // The call has to stand left of `&&`: otherwise one unfinished subfolder would
                // keep its later siblings from being replayed.
                finished = replay(**children++, child, depth + 1, lister) && finished;
                if (entryLimitReached_) break;
            }
            report(false);
        }
    }
    const auto ending = lister.ending(listing);
    if (ending.outcome != Outcome::listed) finished = false;
    if (ending.changedWhileRead) mark(node, StorageIssueReason::changed);
    // Folders finished before the walk stopped stay complete, as in the depth-first walk.
    if (entryLimitReached_) {
        nodes_->markIncomplete(node);
    } else if (!finished) {
        nodes_->markIncomplete(node);
        if (lister.stop() == StorageParallelLister::Stop::timeLimit) mark(node, StorageIssueReason::timeLimit);
    }
    return finished;
}

// Adds a node and, for files and links on the root's volume, its sizes. Null metadata gives an
// `unavailable` node without sizes.
std::int64_t StorageWalk::append(std::optional<std::int64_t> parent, std::string_view name,
                                 const StorageMetadata* metadata, bool onVolume) {
    StorageKind kind = metadata ? kindOf(*metadata, name) : StorageKind::unavailable;
    std::int64_t id = nodes_->append(parent, name, kind, metadata);
    if (metadata && (kind == StorageKind::file || kind == StorageKind::symbolicLink) && parent && onVolume) {
        // A file with several links is counted at the first name met. With two links and 4096
        // logical bytes, the first node gets the sizes and the second is marked as counted
        // elsewhere, so the total grows by 4096 once.
        if (metadata->links <= 1 || identities_.insert({metadata->device, metadata->inode}).second) {
            nodes_->setSizes(id, metadata->logical, metadata->allocated);
            logicalBytes_ += metadata->logical;
        } else {
            nodes_->setCountedElsewhere(id);
        }
        if (metadata->dataless) nodes_->setCloudOnly(id);
    }
    return id;
}

// Past 256 issues only the count goes on: 300 marks leave 256 stored issues and an `issueCount_`
// of 300. The node becomes incomplete in either case.
void StorageWalk::mark(std::int64_t node, StorageIssueReason reason) {
    nodes_->markIncomplete(node);
    ++issueCount_;
    if (issues_.size() < keptIssues) issues_.push_back({node, reason});
}

// The clock is tested before the recorded state, so after a time limit each folder still open gets
// its own `timeLimit` issue as the recursion unwinds. Cancellation adds no issue. The last line
// passes on an entry limit reached deeper down.
bool StorageWalk::shouldStop(std::int64_t node) {
    if (cancellation_ && cancellation_->isCancelled()) {
        state_ = StorageScanState::cancelled;
        nodes_->markIncomplete(node);
        return true;
    }
    if (clock_.monotonic() - began_ >= options_.maxDuration()) {
        state_ = StorageScanState::limited;
        mark(node, StorageIssueReason::timeLimit);
        return true;
    }
    return state_ == StorageScanState::cancelled || state_ == StorageScanState::limited;
}

// Unforced reports keep at least 0.1 s between them: after one at 2.00 s, a call at 2.05 s is
// dropped. Forced ones also restart that interval.
void StorageWalk::report(bool forced) {
    if (!progress_) return;
    double now = clock_.monotonic();
    if (!forced && now - lastProgress_ < 0.1) return;
    lastProgress_ = now;
    progress_(StorageProgress{nodes_->count(), logicalBytes_, now - began_});
}

// Each level has its own buffer, because a folder still being read must keep its names while its
// subfolders are listed; siblings reuse one. Growing the vector moves only the pointers, so
// buffers in use keep their address.
char* StorageWalk::listingBuffer(std::int64_t depth) {
    auto level = static_cast<std::size_t>(depth);
    if (buffers_.size() <= level) buffers_.resize(level + 1);
    if (!buffers_[level]) buffers_[level].reset(new char[Linux::DirectoryListing::bufferSize]);
    return buffers_[level].get();
}

} // namespace quarno
