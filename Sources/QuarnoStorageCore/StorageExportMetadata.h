#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quarno {

// What an export file says about itself, beside the tree: the program that wrote it,
// when, and (in our own files) on which computer. Read from outside files, so every
// text is shown only as plain text.
struct StorageExportMetadata {
    std::string program;                   // "progname"
    std::string version;                   // "progver"
    std::optional<std::int64_t> timestamp; // "timestamp": seconds since 1970
    std::string host;                      // "host": ours only; empty when the file has none
};

} // namespace quarno
