#pragma once

#include <cstdint>

namespace quarno {

// A progress report of a running walk.
struct StorageProgress {
    std::int64_t entries = 0;       // nodes created so far, the root included
    std::uint64_t logicalBytes = 0; // files and links counted so far, hard links once
    double elapsed = 0.0;           // seconds since the walk began (monotonic)
};

} // namespace quarno
