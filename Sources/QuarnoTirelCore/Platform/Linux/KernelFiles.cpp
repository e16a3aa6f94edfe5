/*
 * Opens and reads small kernel files, with the larger helpers built on the smaller: attribute()
 * trims what read() returns, and read() opens a file and passes it to readAll(). Failed system
 * calls come back as an empty optional, a negative descriptor, false or an empty list. Content
 * over the limit counts as a failure too, except in readStart(), which cuts it there.
 */
#include "QuarnoTirelCore/Platform/Linux/KernelFiles.h"

#include "QuarnoTirelCore/Platform/Linux/TextScan.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>

namespace quarno::KernelFiles {

int openAt(int directory, const char* path) {
    int fd;
    // A signal may interrupt the open, so it is tried again. O_NOCTTY keeps a terminal from
    // becoming the controlling one.
    do fd = ::openat(directory, path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    return fd;
}

int openDirectoryAt(int directory, const char* path) {
    return ::openat(directory, path, O_RDONLY | O_CLOEXEC | O_DIRECTORY);
}

// The returned view points into `buffer` and is valid only until that is changed or destroyed. The
// buffer itself may be longer than the content.
std::optional<std::string_view> readAll(int fd, std::string& buffer, std::size_t limit) {
    if (buffer.size() < 4096) buffer.resize(4096);
    std::size_t filled = 0;
    for (;;) {
        // A full buffer does not show whether the file ends there. With a limit of 4096, a full
        // 4096-byte buffer grows to 8192 and is read again: exactly 4096 bytes pass, 4097 fail the
        // check after the loop.
        if (filled == buffer.size()) {
            if (buffer.size() > limit) return std::nullopt;
            buffer.resize(buffer.size() * 2);
        }
        const ssize_t count = ::pread(fd, buffer.data() + filled, buffer.size() - filled, static_cast<off_t>(filled));
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return std::nullopt;
        if (count == 0) break;
        filled += static_cast<std::size_t>(count);
    }
    if (filled > limit) return std::nullopt;
    return std::string_view(buffer.data(), filled);
}

std::optional<std::string_view> readRecord(int fd, std::string& buffer, std::size_t limit) {
    // The one byte beyond the limit tells a record that just fits from one that is too long.
    if (buffer.size() < limit + 1) buffer.resize(limit + 1);
    ssize_t count;
    do count = ::pread(fd, buffer.data(), limit + 1, 0);
    while (count < 0 && errno == EINTR);
    if (count < 0 || static_cast<std::size_t>(count) > limit) return std::nullopt;
    return std::string_view(buffer.data(), static_cast<std::size_t>(count));
}

std::optional<std::string> readStart(int directory, const char* path, std::size_t limit) {
    Descriptor fd(openAt(directory, path));
    if (!fd.valid()) return std::nullopt;
    std::string content(limit, '\0');
    std::size_t filled = 0;
    // A read may return fewer bytes than asked, so it goes on until the limit or the end of the
    // file.
    while (filled < limit) {
        const ssize_t count = ::read(fd.get(), content.data() + filled, limit - filled);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return std::nullopt;
        if (count == 0) break;
        filled += static_cast<std::size_t>(count);
    }
    content.resize(filled);
    return content;
}

std::optional<std::string> read(int directory, const std::string& path, std::size_t limit) {
    Descriptor fd(openAt(directory, path.c_str()));
    if (!fd.valid()) return std::nullopt;
    std::string buffer;
    const auto content = readAll(fd.get(), buffer, limit);
    if (!content) return std::nullopt;
    // readAll leaves at least 4096 bytes in the buffer; a 10-byte file is cut to 10 here.
    buffer.resize(content->size());
    return buffer;
}

std::optional<std::string> attribute(int directory, const std::string& path) {
    auto content = read(directory, path, 4096);
    if (!content) return std::nullopt;
    return std::string(TextScan::trimmed(*content));
}

bool exists(int directory, const std::string& path) {
    // The link itself is tested, so a dangling symbolic link exists.
    return ::faccessat(directory, path.c_str(), F_OK, AT_SYMLINK_NOFOLLOW) == 0;
}

std::vector<std::string> entries(const std::string& directory) {
    std::vector<std::string> names;
    const int fd = openDirectoryAt(AT_FDCWD, directory.c_str());
    if (fd < 0) return names;
    DIR* stream = ::fdopendir(fd);
    // On success the stream owns the descriptor and closedir closes it; only a failure leaves it
    // to be closed here.
    if (!stream) {
        ::close(fd);
        return names;
    }
    while (const dirent* entry = ::readdir(stream)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(stream);
    // readdir promises no order; sorting makes results repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    // Without this test a self-move would close the descriptor it is meant to keep.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.release();
    }
    return *this;
}

Descriptor::~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
}

} // namespace quarno::KernelFiles
