/*
 * Names the reasons a node can be incomplete and converts between them and their text form through
 * one table.
 */
#pragma once

#include "QuarnoStorageCore/RawEnum.h"

namespace quarno {

enum class StorageIssueReason {
    permission,
    unreadable,
    changed,
    otherVolume,
    cloudOnly,
    depthLimit,
    entryLimit,
    timeLimit,
    invalidName,
    excluded // left out by the program that made an imported scan
};

// Indexed by the enumerator's value, so both lists must keep the same order and length: `changed`
// is 2 and finds the third string.
inline constexpr std::array<std::string_view, 10> storageIssueReasonRawValues{
    "permission", "unreadable", "changed",   "otherVolume", "cloudOnly",
    "depthLimit", "entryLimit", "timeLimit", "invalidName", "excluded"};

constexpr std::string_view rawValue(StorageIssueReason value) {
    return storageIssueReasonRawValues[static_cast<std::size_t>(value)];
}

template <>
constexpr std::optional<StorageIssueReason> fromRaw<StorageIssueReason>(std::string_view raw) {
    return RawEnum::find<StorageIssueReason>(storageIssueReasonRawValues, raw);
}

} // namespace quarno
