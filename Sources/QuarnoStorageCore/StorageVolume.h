#pragma once

#include "QuarnoStorageCore/StorageMetadata.h"

#include <sys/stat.h>

namespace quarno {

// The scan root's mount. An entry on another mount (bind mounts of the same file
// system included) is another volume, and so is a directory on another device (a
// btrfs subvolume); without mount ids the device alone decides.
struct StorageVolume {
    std::uint64_t device = 0;
    std::uint64_t mount = 0;

    bool holds(const StorageMetadata& metadata) const {
        if (metadata.mountID != 0 && mount != 0 && metadata.mountID != mount) return false;
        if (metadata.mountID == 0 || mount == 0 || S_ISDIR(metadata.mode)) return metadata.device == device;
        return true;
    }
};

} // namespace quarno
