/*
 * Fills a StorageMetadata from one raw statx call, which the lookup by name and the lookup by open
 * descriptor share, differing in the path and flags they pass.
 */
#include "QuarnoStorageCore/Linux/EntryStatus.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <limits>

namespace quarno::Linux {
namespace {

constexpr unsigned fields = STATX_TYPE | STATX_MODE | STATX_NLINK | STATX_INO | STATX_SIZE | STATX_BLOCKS |
                            STATX_MTIME | STATX_CTIME | STATX_MNT_ID;

std::optional<StorageMetadata> status(int directory, const char* name, int flags) {
    struct statx result {};
    // The raw call: glibc's wrapper declares the path non-null, and a null path is
    // how a descriptor is asked without a path lookup.
    if (::syscall(SYS_statx, directory, name, flags, fields, &result) != 0) return std::nullopt;
    StorageMetadata metadata;
    metadata.device = static_cast<std::uint64_t>(makedev(result.stx_dev_major, result.stx_dev_minor));
    metadata.inode = result.stx_ino;
    metadata.mode = result.stx_mode;
    metadata.logical = result.stx_size;
    // statx counts blocks of 512 bytes, so 8 blocks give 4096. A count whose product would wrap
    // past 64 bits becomes the largest value instead.
    metadata.allocated = result.stx_blocks > std::numeric_limits<std::uint64_t>::max() / 512
                             ? std::numeric_limits<std::uint64_t>::max()
                             : result.stx_blocks * 512;
    metadata.modified = {result.stx_mtime.tv_sec, result.stx_mtime.tv_nsec};
    metadata.changed = {result.stx_ctime.tv_sec, result.stx_ctime.tv_nsec};
    // The kernel reports in stx_mask which fields it filled; a mount id it did not supply is
    // stored as 0.
    metadata.mountID = (result.stx_mask & STATX_MNT_ID) ? result.stx_mnt_id : 0;
    metadata.links = result.stx_nlink;
    return metadata;
}

} // namespace

std::optional<StorageMetadata> entryStatus(int directory, const char* name) {
    return status(directory, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | AT_STATX_DONT_SYNC);
}

std::optional<StorageMetadata> descriptorStatus(int descriptor) {
    // A null path skips the kernel's copy and lookup of "" (Linux 6.11 and later).
    static std::atomic<bool> nullPathWorks{true};
    if (nullPathWorks.load(std::memory_order_relaxed)) {
        auto result = status(descriptor, nullptr, AT_EMPTY_PATH);
        // EFAULT means this kernel refuses a null path. Any other failure is the real answer and
        // goes back with errno intact.
        if (result || errno != EFAULT) return result;
        // Threads racing here store the same value, so relaxed order is enough; at worst several
        // of them try the null path once.
        nullPathWorks.store(false, std::memory_order_relaxed);
    }
    return status(descriptor, "", AT_EMPTY_PATH);
}

} // namespace quarno::Linux
