#pragma once

#include "QuarnoTirelCore/Platform/Linux/MountInfoParser.h"
#include "QuarnoTirelCore/Platform/TirelPlatformReadings.h"

#include <string>
#include <vector>

namespace quarno::VolumeReader {

struct Paths {
    std::string byUUID = "/dev/disk/by-uuid";
    std::string byLabel = "/dev/disk/by-label";
    std::string deviceBlocks = "/sys/dev/block";
};

// The block-backed mounts as volumes: network file systems marked not local, pseudo
// file systems (no block device behind them) left out, package images and system
// folders hidden. The UUID goes to the first mount of a file system only, so further
// mounts of it (bind mounts, subvolumes) are told apart by their path.
std::vector<MountedVolume> volumes(const std::vector<MountInfoParser::Mount>& mounts, const Paths& paths = {});

} // namespace quarno::VolumeReader
