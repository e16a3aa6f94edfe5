#pragma once

#include "QuarnoStorageCore/StorageIssueReason.h"

#include <cstdint>

namespace quarno {

// One observation of the walk: why a node is incomplete.
struct StorageIssue {
    std::int64_t nodeID = 0;
    StorageIssueReason reason = StorageIssueReason::unreadable;

    friend bool operator==(const StorageIssue&, const StorageIssue&) = default;
};

} // namespace quarno
