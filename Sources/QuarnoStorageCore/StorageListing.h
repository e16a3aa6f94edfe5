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

    struct Entry {
        enum class Type : std::uint8_t {
            entry,       // metadata read
            failed,      // stat or the inspect hook failed; `reason` says how
            invalidName, // skipped
            readError,   // reading the directory failed here
        };
        Type type = Type::entry;
        StorageIssueReason reason = StorageIssueReason::unreadable;
        std::uint16_t nameLength = 0;
        std::uint32_t nameOffset = 0;
        StorageMetadata metadata;
        std::unique_ptr<StorageListing> child; // the folder's own listing when it is entered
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
