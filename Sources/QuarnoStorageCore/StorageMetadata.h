#pragma once

#include <cstdint>

namespace quarno {

// One stat result as the walk uses it.
struct StorageMetadata {
    struct Time {
        std::int64_t seconds = 0;
        std::int64_t nanoseconds = 0;
        friend bool operator==(const Time&, const Time&) = default;
    };

    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint16_t mode = 0;      // with the file-type bits
    std::uint64_t logical = 0;   // the size
    std::uint64_t allocated = 0; // blocks × 512
    bool dataless = false;       // contents only in the cloud; never set on Linux
    Time modified;
    Time changed;
    // Linux facts beside the stat fields: the mount the entry lies on (0 when the
    // kernel did not say) and its hard-link count.
    std::uint64_t mountID = 0;
    std::uint64_t links = 1;

    friend bool operator==(const StorageMetadata&, const StorageMetadata&) = default;
};

} // namespace quarno
