#pragma once

#include <QString>

#include <cstddef>
#include <optional>

namespace quarno {

// A read-only mapping of a whole regular file, so that the bytes checked are the bytes
// used afterwards.
class MappedFile {
public:
    static std::optional<MappedFile> open(const QString& path);

    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    const unsigned char* data() const { return static_cast<const unsigned char*>(data_); }
    std::size_t size() const { return size_; }

private:
    MappedFile(void* data, std::size_t size) : data_(data), size_(size) {}
    void* data_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace quarno
