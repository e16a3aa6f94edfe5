#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Small reads of /proc and /sys through descriptors, every one close-on-exec.
namespace quarno::KernelFiles {

// Opens `path` (relative to the directory `directory`, or absolute) for reading.
int openAt(int directory, const char* path);
int openDirectoryAt(int directory, const char* path);

// The whole content from offset 0, read into `buffer` (reused between calls); absent when
// a read fails (errno says why) or the content is larger than `limit`.
std::optional<std::string_view> readAll(int fd, std::string& buffer, std::size_t limit);

// One read from offset 0, for records the kernel hands over whole in a single read
// (the per-process files); absent when it fails or the record does not fit `limit`.
std::optional<std::string_view> readRecord(int fd, std::string& buffer, std::size_t limit);

// Opens, reads at most `limit` bytes from the start and closes; absent when a step fails.
std::optional<std::string> readStart(int directory, const char* path, std::size_t limit);

// Opens, reads and closes; absent when any step fails.
std::optional<std::string> read(int directory, const std::string& path, std::size_t limit = 65536);

// A small attribute file without its trailing newline.
std::optional<std::string> attribute(int directory, const std::string& path);

bool exists(int directory, const std::string& path);

// The names in a directory except "." and "..", sorted; empty when it cannot be read.
std::vector<std::string> entries(const std::string& directory);

// A descriptor closed when the guard goes.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor();

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_ = -1;
};

} // namespace quarno::KernelFiles
