#pragma once

#include "QuarnoStorageCore/StorageIssueReason.h"
#include "QuarnoStorageCore/StorageMetadata.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quarno {

// What a parallel worker found in one directory, in listing order: everything the
// depth-first walk would learn there, so that replaying the listings in pre-order
// builds the inventory the depth-first walk builds. The worker hands its findings over
// in pieces while it reads, and the replay frees each piece once it is replayed, so a
// listing holds only what the replay has not reached yet.
//
// Every field below is guarded by the lister's lock.
struct StorageListing {
    enum class Outcome : std::uint8_t {
        pending,         // never opened: the walk stopped first
        listed,          // read to its end
        stopped,         // the walk stopped while it was read
        openFailed,      // openat failed with `error`
        identityChanged, // the opened folder is not the one examined
    };

    // One directory entry, compact: a piece holds a few thousand of these.
    struct Entry {
        enum class Type : std::uint8_t {
            entry,       // metadata read
            failed,      // stat or the inspect hook failed; `reason` says how
            invalidName, // skipped
            readError,   // reading the directory failed here
        };
        enum Flag : std::uint8_t { onVolume = 1, dataless = 2, entered = 4 };

        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::uint64_t logical = 0;
        std::uint64_t allocated = 0;
        std::int64_t modifiedSeconds = 0;
        std::uint32_t modifiedNanoseconds = 0;
        std::uint32_t links = 1;
        std::uint32_t nameOffset = 0;
        StorageIssueReason reason = StorageIssueReason::unreadable;
        std::uint16_t mode = 0;
        std::uint16_t nameLength = 0;
        Type type = Type::entry;
        std::uint8_t flags = 0;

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
        // The folder is listed too: its listing is the piece's next child.
        bool isEntered() const { return flags & entered; }
    };
    static_assert(sizeof(Entry) == 64);

    // Consecutive entries of the listing, with their names.
    struct Piece {
        std::string names;
        std::vector<Entry> entries;
        // The listings of the entered folders, in entry order, shared with the tasks that make them.
        std::vector<std::shared_ptr<StorageListing>> children;
        std::unique_ptr<Piece> next; // while both wait for the replay

        std::string_view name(const Entry& entry) const { return {names.data() + entry.nameOffset, entry.nameLength}; }
    };

    // Handed over, not replayed yet: a chain, so that a listing costs nothing while it
    // waits (a tree holds tens of thousands).
    std::unique_ptr<Piece> first;
    Piece* last = nullptr;
    Outcome outcome = Outcome::pending;
    int error = 0;
    bool changedWhileRead = false;
    bool done = false; // the outcome is final and no piece follows
};

} // namespace quarno
