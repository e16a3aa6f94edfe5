/*
 * Turns the kind of a failed scan start, and for one kind its errno, into a fixed English
 * sentence.
 */
#include "QuarnoStorageCore/StorageScanError.h"

#include "QuarnoFoundation/TranslatableText.h"

#include <cerrno>

namespace quarno {

const char* StorageScanError::what() const noexcept {
    switch (kind_) {
    case Kind::unavailable:
        // EPERM and EACCES mean access was denied, so the sentence points to permissions; another
        // errno, such as ENOENT, gets the one below.
        if (errno_ == EPERM || errno_ == EACCES)
            return QUARNO_TRANSLATABLE("StorageScanError",
                                       "This folder could not be read. Choose an accessible folder or review this "
                                       "app’s access in your desktop's settings.");
        return QUARNO_TRANSLATABLE("StorageScanError", "This folder is no longer available. Choose it again.");
    case Kind::notDirectory:
        return QUARNO_TRANSLATABLE("StorageScanError", "Choose a folder or local volume.");
    case Kind::remoteVolume:
        return QUARNO_TRANSLATABLE("StorageScanError",
                                   "Choose a local folder or connected drive. Network volumes are not scanned.");
    case Kind::cloudPolicyUnavailable:
        return QUARNO_TRANSLATABLE("StorageScanError",
                                   "Cloud download protection could not be enabled. Restart the app and try again.");
    }
    // Reached just for a value outside the enumerators. With no default above, a compiler can warn
    // when a new kind has no sentence.
    return "";
}

std::string StorageScanError::errorDescription() const { return what(); }

} // namespace quarno
