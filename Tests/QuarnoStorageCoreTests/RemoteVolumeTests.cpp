/*
 * Tests the two steps that tell a remote volume from a local one: finding a mount's type by id in
 * mountinfo text, and judging a file system from its type number and that mount type. Both work on
 * plain values, so no real mounts are needed.
 */
#include "QuarnoStorageCore/Linux/RemoteVolume.h"

#include <gtest/gtest.h>

namespace quarno {
namespace {

TEST(RemoteVolume, ClassifiesFileSystems) {
    struct Case {
        std::uint64_t type;
        std::string mount;
        bool remote;
    };
    // The number 0x65735546 appears with both remote and local mounts, so there the mount type has
    // to decide.
    const Case cases[] = {
        {0xEF53, "ext4", false},          {0x9123683E, "btrfs", false},        {0x01021994, "tmpfs", false},
        {0x6969, "nfs4", true},           {0xFF534D42, "cifs", true},          {0xFE534D42, "smb3", true},
        {0x517B, "smbfs", true},          {0x00C36400, "ceph", true},          {0x01021997, "9p", true},
        {0x65735546, "fuse.sshfs", true}, {0x65735546, "fuse.rclone", true},   {0x65735546, "fuse.gvfsd-fuse", true},
        {0x65735546, "fuseblk", false},   {0x65735546, "fuse.ntfs-3g", false}, {0x65735546, "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Linux::RemoteVolume::isRemote(c.type, c.mount), c.remote) << std::hex << c.type << " " << c.mount;
}

TEST(RemoteVolume, FindsTheMountTypeById) {
    // The lines carry one, two and no optional fields before the lone dash, so the type cannot be
    // found at a fixed column.
    const std::string mountinfo =
        "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
        "72 22 0:50 / /home/ada/remote rw,nosuid shared:40 master:3 - fuse.sshfs ada@host: rw,user_id=1000\n"
        "7 22 0:51 / /mnt/x\\040y rw - fuseblk /dev/sdb1 rw\n"
        "garbage line\n";
    struct Case {
        std::uint64_t id;
        std::string type;
    };
    // Neither 2 nor 1 is a mount id here: 2 only begins 22 and 72's parent, and 1 is a parent id,
    // so ids must match whole and in the first column.
    const Case cases[] = {{22, "ext4"}, {72, "fuse.sshfs"}, {7, "fuseblk"}, {2, ""}, {1, ""}};
    for (const auto& c : cases) EXPECT_EQ(Linux::RemoteVolume::mountType(mountinfo, c.id), c.type) << c.id;
}

} // namespace
} // namespace quarno
