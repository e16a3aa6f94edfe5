#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quarno::Linux::RemoteVolume {

// True for a network file system, by its statfs magic number and, for FUSE, by the
// mount's type as /proc/self/mountinfo names it ("fuse.sshfs"; "fuseblk" is local).
bool isRemote(std::uint64_t fileSystemType, std::string_view mountType);

// The file-system type of the mount with this id in mountinfo text; empty when absent.
std::string mountType(std::string_view mountinfo, std::uint64_t mountID);

// fstatfs of an open descriptor on the mount `mountID`, classified as above.
// Returns 0 (local), 1 (remote) or -errno when fstatfs fails.
int classify(int descriptor, std::uint64_t mountID);

} // namespace quarno::Linux::RemoteVolume
