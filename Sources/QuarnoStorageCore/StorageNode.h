#pragma once

#include "QuarnoStorageCore/StorageIdentity.h"
#include "QuarnoStorageCore/StorageKind.h"
#include "QuarnoStorageCore/StorageMetric.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quarno {

// One scanned item, read out of its inventory. `children` points into the inventory's
// own storage and is valid while the inventory lives; everything else is a copy.
struct StorageNode {
    std::int64_t id = 0;
    std::optional<std::int64_t> parentID;
    std::string url; // a file-system path, as bytes
    StorageKind kind = StorageKind::unavailable;
    std::optional<StorageIdentity> identity;
    std::optional<std::chrono::system_clock::time_point> modified;
    std::span<const std::int64_t> children;
    std::uint64_t logicalBytes = 0;
    std::uint64_t allocatedBytes = 0;
    bool complete = true;
    bool countedElsewhere = false;
    bool cloudOnly = false;

    // The last path component, or the whole path when that is empty ("/").
    std::string_view name() const { return nameOf(url); }
    static std::string_view nameOf(std::string_view path);
    bool canNavigate() const { return kind == StorageKind::directory; }
    std::uint64_t bytes(StorageMetric metric) const {
        return metric == StorageMetric::logical ? logicalBytes : allocatedBytes;
    }
};

} // namespace quarno
