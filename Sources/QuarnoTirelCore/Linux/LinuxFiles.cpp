/*
 * Reads a file in chunks until end of file, without asking for its size beforehand.
 */
#include "QuarnoTirelCore/Linux/LinuxFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace quarno::LinuxFiles {

std::optional<std::string> read(const std::string& path, std::size_t limit) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    std::string content;
    char buffer[8192];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        // An interrupted read is not a failure and is retried.
        if (count < 0 && errno == EINTR) continue;
        // The negative count is tested before the cast to unsigned. Content of exactly the limit
        // is accepted.
        if (count < 0 || content.size() + static_cast<std::size_t>(count) > limit) {
            ::close(fd);
            return std::nullopt;
        }
        if (count == 0) break;
        content.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return content;
}

} // namespace quarno::LinuxFiles
