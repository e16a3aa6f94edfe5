/*
 * Holds the decisions that turn errno values, file modes, names and hook failures into the kinds
 * and issues of the inventory. The functions keep no state between calls.
 */
#include "QuarnoStorageCore/StorageWalkRules.h"

#include "QuarnoStorageCore/StoragePackages.h"

#include "QuarnoFoundation/Utf8.h"

#include <sys/stat.h>
#include <cerrno>
#include <system_error>

namespace quarno::StorageWalkRules {

StorageIssueReason openFailure(int error) {
    if (isPermission(error)) return StorageIssueReason::permission;
    if (error == EMFILE || error == ENFILE || error == ENOMEM || error == EIO) return StorageIssueReason::unreadable;
    // What remains, such as ENOENT, ENOTDIR or ELOOP, is taken to mean that the name no longer
    // leads to the folder that was examined.
    return StorageIssueReason::changed;
}

StorageKind kindOf(const StorageMetadata& metadata, std::string_view name) {
    if (S_ISDIR(metadata.mode))
        return StoragePackages::isPackageName(name) ? StorageKind::package : StorageKind::directory;
    if (S_ISREG(metadata.mode)) return StorageKind::file;
    if (S_ISLNK(metadata.mode)) return StorageKind::symbolicLink;
    return StorageKind::other;
}

bool isValidName(std::string_view name) {
    // Plain ASCII needs no decoding; the first byte from 0x80 up hands the whole name to the full
    // check. The cast matters where char is signed and such bytes are negative.
    for (char c : name)
        if (static_cast<unsigned char>(c) >= 0x80) return Utf8::isValid(name);
    return true;
}

bool inspectEntry(const StorageScanner::Inspect& inspect, StorageMetadata& metadata, std::string_view path,
                  StorageIssueReason& failure) {
    try {
        // Assigned only when the hook returns, so a throwing hook leaves the entry's metadata as
        // it was.
        metadata = inspect(metadata, path);
        return true;
    } catch (const std::system_error& error) {
        // The error number is read as an errno only in these two categories; elsewhere the same
        // number can mean something else.
        bool posix =
            error.code().category() == std::generic_category() || error.code().category() == std::system_category();
        failure = posix && isPermission(error.code().value()) ? StorageIssueReason::permission
                                                              : StorageIssueReason::unreadable;
    } catch (...) {
        failure = StorageIssueReason::unreadable;
    }
    return false;
}

} // namespace quarno::StorageWalkRules
