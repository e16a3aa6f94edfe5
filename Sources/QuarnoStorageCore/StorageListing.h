#pragma once

#include "QuarnoStorageCore/StorageIssueReason.h"
#include "QuarnoStorageCore/StorageMetadata.h"

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quarno {

// What a parallel worker found in one directory, in listing order: everything the
// depth-first walk would learn there, so that replaying the listings in pre-order
// builds the inventory the depth-first walk builds.
struct StorageListing {
    enum class Outcome : std::uint8_t {
        pending,         // never opened: the walk stopped first
        listed,          // read to its end
        stopped,         // the walk stopped while it was read
        openFailed,      // openat failed with `error`
        identityChanged, // the opened folder is not the one examined
    };

    // One directory entry, compact: a walk of a million entries holds a million of these
    // until the replay.
    struct Entry {
        enum class Type : std::uint8_t {
            entry,       // metadata read
            failed,      // stat or the inspect hook failed; `reason` says how
            invalidName, // skipped
            readError,   // reading the directory failed here
        };
        enum Flag : std::uint8_t { onVolume = 1, dataless = 2 };

        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::uint64_t logical = 0;
        std::uint64_t allocated = 0;
        std::int64_t modifiedSeconds = 0;
        std::uint32_t modifiedNanoseconds = 0;
        std::uint32_t links = 1;
        std::uint32_t nameOffset = 0;
        std::uint16_t mode = 0;
        std::uint16_t nameLength = 0;
        Type type = Type::entry;
        StorageIssueReason reason = StorageIssueReason::unreadable;
        std::uint8_t flags = 0;
        std::unique_ptr<StorageListing> child; // the folder's own listing when it is entered

        // Keeps what the replay needs; the volume test is decided by the worker.
        void keep(const StorageMetadata& metadata, bool isOnVolume) {
            device = metadata.device;
            inode = metadata.inode;
            logical = metadata.logical;
            allocated = metadata.allocated;
            modifiedSeconds = metadata.modified.seconds;
            modifiedNanoseconds = static_cast<std::uint32_t>(metadata.modified.nanoseconds);
            links = metadata.links > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(metadata.links);
            mode = metadata.mode;
            flags = static_cast<std::uint8_t>((isOnVolume ? onVolume : 0) | (metadata.dataless ? dataless : 0));
        }
        StorageMetadata metadata() const {
            StorageMetadata metadata;
            metadata.device = device;
            metadata.inode = inode;
            metadata.mode = mode;
            metadata.logical = logical;
            metadata.allocated = allocated;
            metadata.dataless = flags & dataless;
            metadata.modified = {modifiedSeconds, modifiedNanoseconds};
            metadata.links = links;
            return metadata;
        }
        bool isOnVolume() const { return flags & onVolume; }
    };

    std::string_view name(const Entry& entry) const { return {names.data() + entry.nameOffset, entry.nameLength}; }

    Outcome outcome = Outcome::pending;
    int error = 0;
    bool changedWhileRead = false;
    std::string names;
    std::vector<Entry> entries;
    // Set, with release order, once the worker wrote everything above.
    std::atomic<bool> done{false};
};

} // namespace quarno
