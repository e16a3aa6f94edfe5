#pragma once

#include "QuarnoStorageCore/StorageIssueReason.h"
#include "QuarnoStorageCore/StorageKind.h"
#include "QuarnoStorageCore/StorageMetadata.h"
#include "QuarnoStorageCore/StorageScanner.h"

#include <fcntl.h>
#include <string_view>

namespace quarno::StorageWalkRules {

// How every directory is opened: never through a link, never inherited.
constexpr int directoryFlags = O_RDONLY | O_NOFOLLOW | O_DIRECTORY | O_CLOEXEC;

inline bool isPermission(int error) { return error == EACCES || error == EPERM; }

// Opening a subfolder: refusal is `permission`; running out of descriptors or memory,
// or an I/O error, says nothing about the folder having changed, so it is `unreadable`.
StorageIssueReason openFailure(int error);

StorageKind kindOf(const StorageMetadata& metadata, std::string_view name);

// Names are bytes on Linux; only well-formed UTF-8 becomes a node.
bool isValidName(std::string_view name);

// Applies the inspect hook to an entry's metadata; false, with the issue its failure gives, when it throws.
bool inspectEntry(const StorageScanner::Inspect& inspect, StorageMetadata& metadata, std::string_view path,
                  StorageIssueReason& failure);

} // namespace quarno::StorageWalkRules
