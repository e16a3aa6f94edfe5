/*
 * Hands out names from packed getdents64 records in the caller's buffer and reads the next batch
 * once those are used up, retrying when a signal interrupts the read.
 */
#include "QuarnoStorageCore/Linux/DirectoryListing.h"

#include <dirent.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace quarno::Linux {

DirectoryListing::Step DirectoryListing::next(std::string_view& name) {
    if (position_ >= filled_) {
        ssize_t read;
        do {
            read = ::getdents64(descriptor_, buffer_, bufferSize);
        } while (read < 0 && errno == EINTR);
        if (read < 0) {
            error_ = errno;
            return Step::failed;
        }
        if (read == 0) return Step::end;
        filled_ = static_cast<std::size_t>(read);
        position_ = 0;
    }
    auto* entry = reinterpret_cast<const dirent64*>(buffer_ + position_);
    position_ += entry->d_reclen;
    // The view points into buffer_, so a later call that refills it overwrites the name.
    name = std::string_view(entry->d_name, std::strlen(entry->d_name));
    return Step::entry;
}

} // namespace quarno::Linux
