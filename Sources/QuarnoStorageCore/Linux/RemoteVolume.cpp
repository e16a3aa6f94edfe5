/*
 * Tells network file systems from local ones, first by statfs magic number. FUSE mounts share one
 * magic whatever lies behind them, so for those alone classify reads mountinfo, finds the mount by
 * its id and lets the type name decide.
 */
#include "QuarnoStorageCore/Linux/RemoteVolume.h"

#include <sys/vfs.h>
#include <array>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <sstream>

namespace quarno::Linux::RemoteVolume {
namespace {

constexpr std::uint64_t fuseMagic = 0x65735546;

constexpr std::array<std::uint64_t, 11> remoteMagics{
    0x6969,     // NFS
    0x517B,     // SMB
    0xFF534D42, // CIFS
    0xFE534D42, // SMB2
    0x00C36400, // Ceph
    0x5346414F, // AFS
    0x6B414653, // kAFS
    0x73757245, // Coda
    0x01021997, // 9P
    0x47504653, // GPFS
    0x0BD00BD0, // Lustre
};

constexpr std::array<std::string_view, 12> remoteFuseTypes{
    "fuse.sshfs",     "fuse.rclone",  "fuse.gvfsd-fuse", "fuse.s3fs",  "fuse.curlftpfs", "fuse.smbnetfs",
    "fuse.httpdirfs", "fuse.gcsfuse", "fuse.goofys",     "fuse.davfs", "fuse.juicefs",   "fuse.glusterfs",
};

} // namespace

bool isRemote(std::uint64_t fileSystemType, std::string_view mountType) {
    for (auto magic : remoteMagics)
        if (fileSystemType == magic) return true;
    if (fileSystemType != fuseMagic) return false;
    for (auto type : remoteFuseTypes)
        if (mountType == type) return true;
    return false;
}

// For id 36, the line "36 25 0:32 / /mnt rw - fuse.sshfs host rw" gives "fuse.sshfs".
std::string mountType(std::string_view mountinfo, std::uint64_t mountID) {
    while (!mountinfo.empty()) {
        auto newline = mountinfo.find('\n');
        std::string_view line = mountinfo.substr(0, newline);
        // The line is cut off before its id is tested, so the continue below still moves forward
        // and the loop ends.
        mountinfo = newline == std::string_view::npos ? std::string_view() : mountinfo.substr(newline + 1);
        std::uint64_t id = 0;
        auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), id);
        if (error != std::errc() || end == line.data() || id != mountID) continue;
        // Optional fields end with a lone "-"; the type follows it.
        auto separator = line.find(" - ");
        if (separator == std::string_view::npos) return {};
        std::string_view rest = line.substr(separator + 3);
        return std::string(rest.substr(0, rest.find(' ')));
    }
    return {};
}

int classify(int descriptor, std::uint64_t mountID) {
    struct statfs status {};
    if (::fstatfs(descriptor, &status) != 0) return -errno;
    // Going through 32 unsigned bits prevents sign extension: where f_type is a signed 32-bit
    // value, 0xFF534D42 would widen to 0xFFFFFFFFFF534D42 and match nothing in the table.
    auto type = static_cast<std::uint64_t>(static_cast<std::uint32_t>(status.f_type));
    std::string mount;
    if (type == fuseMagic) {
        std::ifstream file("/proc/self/mountinfo");
        std::stringstream text;
        text << file.rdbuf();
        // If mountinfo cannot be read or lacks the id, the type is empty, matches no listed name,
        // and the mount counts as local.
        mount = mountType(text.str(), mountID);
    }
    return isRemote(type, mount) ? 1 : 0;
}

} // namespace quarno::Linux::RemoteVolume
