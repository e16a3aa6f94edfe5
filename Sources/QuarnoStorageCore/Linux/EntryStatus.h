#pragma once

#include "QuarnoStorageCore/StorageMetadata.h"

#include <optional>

namespace quarno::Linux {

// statx of an entry relative to its directory (links not followed, no automount, no
// wait on a network server's attributes), asking only for the fields the walk uses.
// Absent with errno set on failure.
std::optional<StorageMetadata> entryStatus(int directory, const char* name);

// The same for an open descriptor.
std::optional<StorageMetadata> descriptorStatus(int descriptor);

} // namespace quarno::Linux
