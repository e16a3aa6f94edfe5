#pragma once

#include <cstdint>
#include <functional>

namespace quarno {

// (device, inode) of a file-system object. Linux device numbers are 64 bits wide.
struct StorageIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    friend bool operator==(const StorageIdentity&, const StorageIdentity&) = default;
};

} // namespace quarno

template <>
struct std::hash<quarno::StorageIdentity> {
    std::size_t operator()(const quarno::StorageIdentity& identity) const noexcept {
        std::uint64_t mixed = identity.inode * 0x9E3779B97F4A7C15ULL ^ (identity.device + 0x632BE59BD9B4E019ULL);
        return static_cast<std::size_t>(mixed ^ (mixed >> 29));
    }
};
