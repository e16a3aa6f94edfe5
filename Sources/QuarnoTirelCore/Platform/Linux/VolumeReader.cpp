/*
 * Joins the mount list with what udev, sysfs and statvfs tell about the devices behind it. The
 * UUID and label links are first indexed by device number, then each mount is resolved to its
 * device and looked up in both indexes. Mounts with neither a block device nor a network file
 * system are dropped, while hidden ones stay in the result with a flag. Values that cannot be
 * found stay unset, so one failing source does not cost the volume its other fields.
 */
#include "QuarnoTirelCore/Platform/Linux/VolumeReader.h"

#include "QuarnoFoundation/Utf8.h"
#include "QuarnoTirelCore/Platform/Linux/KernelFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <climits>
#include <cstdlib>
#include <map>
#include <set>

namespace quarno::VolumeReader {
namespace {

bool isNetworkFileSystem(const std::string& type) {
    static const std::set<std::string> network = {
        "nfs",       "nfs4",       "cifs",      "smb3",   "smbfs", "ncpfs",      "ceph",        "afs",
        "coda",      "9p",         "glusterfs", "lustre", "davfs", "fuse.sshfs", "fuse.rclone", "fuse.gvfsd-fuse",
        "fuse.s3fs", "fuse.davfs2"};
    return network.contains(type);
}

bool isHidden(const MountInfoParser::Mount& mount) {
    if (mount.fileSystem == "squashfs" || mount.fileSystem == "erofs") return true; // package images
    // The added slash keeps "/snap" from also hiding a mount such as "/snapshots".
    for (std::string_view folder : {"/proc", "/sys", "/dev", "/snap", "/var/lib/snapd", "/var/lib/docker"})
        if (mount.mountPoint == folder || mount.mountPoint.starts_with(std::string(folder) + "/")) return true;
    // Removable drives are commonly mounted below /run/media, so that part of /run stays visible.
    return mount.mountPoint.starts_with("/run/") && !mount.mountPoint.starts_with("/run/media/");
}

// Decodes udev's "\x20"-style escapes of link names.
std::string udevName(std::string_view text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape takes four characters, and a shorter tail is copied as it stands. "My\x20Disk"
        // becomes "My Disk".
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
            const auto hex = std::string(text.substr(i + 2, 2));
            char* end = nullptr;
            const long value = std::strtol(hex.c_str(), &end, 16);
            // A value of 0 is refused so that no NUL gets into the name; the escape then stays as
            // plain text.
            if (end == hex.c_str() + 2 && value > 0) {
                result.push_back(static_cast<char>(value));
                i += 3;
                continue;
            }
        }
        result.push_back(text[i]);
    }
    // Repair has to wait for the whole name, because a character such as "\xc3\xa9" is decoded one
    // byte at a time.
    return Utf8::repaired(result);
}

// Link name by the device it points to.
std::map<dev_t, std::string> linksByDevice(const std::string& folder) {
    std::map<dev_t, std::string> result;
    for (const auto& name : KernelFiles::entries(folder)) {
        struct stat target {};
        // stat follows the link, so st_rdev is the number of the device itself. When two links
        // lead to one device, emplace keeps the first.
        if (::stat((folder + "/" + name).c_str(), &target) == 0 && S_ISBLK(target.st_mode))
            result.emplace(target.st_rdev, udevName(name));
    }
    return result;
}

std::optional<dev_t> deviceOf(const MountInfoParser::Mount& mount) {
    // Major 0 marks an anonymous device number, as btrfs uses, which matches no disk. The device
    // node named as the mount's source is asked instead.
    if (mount.major != 0) return makedev(mount.major, mount.minor);
    struct stat source {};
    if (mount.source.starts_with("/dev/") && ::stat(mount.source.c_str(), &source) == 0 && S_ISBLK(source.st_mode))
        return source.st_rdev;
    return std::nullopt;
}

// The link for 8:1 resolves to a path ending in "/sda/sda1". A "partition" file there shows that
// it is a partition, so the last component is cut off to reach the disk, which holds "removable".
// The result is nullopt when the link or that attribute cannot be read.
std::optional<bool> isInternal(dev_t device, const std::string& deviceBlocks) {
    const auto link = deviceBlocks + "/" + std::to_string(major(device)) + ":" + std::to_string(minor(device));
    char resolved[PATH_MAX];
    if (!::realpath(link.c_str(), resolved)) return std::nullopt;
    std::string disk = resolved;
    if (KernelFiles::exists(AT_FDCWD, disk + "/partition")) disk = disk.substr(0, disk.rfind('/'));
    // The bus is checked first because USB hard disks often report themselves as not removable.
    if (disk.find("/usb") != std::string::npos) return false;
    const auto removable = KernelFiles::attribute(AT_FDCWD, disk + "/removable");
    if (!removable) return std::nullopt;
    return *removable != "1";
}

std::optional<std::int64_t> bytes(std::uint64_t blocks, std::uint64_t blockSize) {
    std::uint64_t product = 0;
    // The product must also fit the signed result, so a value above INT64_MAX counts as unknown,
    // just like an overflow.
    if (__builtin_mul_overflow(blocks, blockSize, &product) || product > INT64_MAX) return std::nullopt;
    return static_cast<std::int64_t>(product);
}

std::string lastComponent(const std::string& path) {
    if (path == "/") return path;
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

std::vector<MountedVolume> volumes(const std::vector<MountInfoParser::Mount>& mounts, const Paths& paths) {
    const auto uuids = linksByDevice(paths.byUUID);
    const auto labels = linksByDevice(paths.byLabel);
    std::set<dev_t> named;
    std::vector<MountedVolume> result;
    for (const auto& mount : mounts) {
        const bool network = isNetworkFileSystem(mount.fileSystem);
        const auto device = deviceOf(mount);
        if (!network && !device) continue; // no block device behind it
        MountedVolume volume;
        volume.path = mount.mountPoint;
        volume.isLocal = !network;
        volume.hidden = isHidden(mount);
        if (device) {
            // insert succeeds just for the first mount of a device, which gets the UUID; the label
            // below goes to later mounts as well.
            if (named.insert(*device).second)
                if (const auto uuid = uuids.find(*device); uuid != uuids.end()) volume.uuid = uuid->second;
            if (const auto label = labels.find(*device); label != labels.end()) volume.name = label->second;
            volume.isInternal = isInternal(*device, paths.deviceBlocks);
        }
        if (!volume.name) volume.name = Utf8::repaired(lastComponent(mount.mountPoint));
        struct statvfs capacity {};
        // statvfs can hang on a network mount whose server does not answer, so capacities stay
        // unset there.
        if (!network) {
            if (::statvfs(mount.mountPoint.c_str(), &capacity) == 0) {
                volume.totalCapacity = bytes(capacity.f_blocks, capacity.f_frsize);
                volume.availableCapacity = bytes(capacity.f_bavail, capacity.f_frsize);
                // The check keeps the unsigned subtraction from wrapping. Used space is counted
                // from f_bfree, available space from f_bavail, which leaves out blocks reserved
                // for root: with 1000 blocks, 200 free and 150 available, used is 800, and the two
                // sum to 950.
                if (capacity.f_bfree <= capacity.f_blocks)
                    volume.usedCapacity = bytes(capacity.f_blocks - capacity.f_bfree, capacity.f_frsize);
            } else {
                volume.attributesReadable = false;
            }
        }
        result.push_back(std::move(volume));
    }
    return result;
}

} // namespace quarno::VolumeReader
