#pragma once

#include <cstddef>
#include <string_view>

namespace quarno::Linux {

// Reads the entries of an open directory with getdents64 into a caller-owned buffer,
// in the order the file system lists them (the order readdir gives).
class DirectoryListing {
public:
    static constexpr std::size_t bufferSize = 64 * 1024;

    enum class Step { entry, end, failed };

    DirectoryListing(int descriptor, char* buffer) : descriptor_(descriptor), buffer_(buffer) {}

    // The next name; `failed` leaves the errno of the read in `error()`.
    Step next(std::string_view& name);
    int error() const { return error_; }

private:
    int descriptor_;
    char* buffer_;
    std::size_t filled_ = 0;
    std::size_t position_ = 0;
    int error_ = 0;
};

} // namespace quarno::Linux
