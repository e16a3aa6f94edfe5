#pragma once

#include "QuarnoTirelCore/Platform/Linux/KernelFiles.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace quarno {

// sysfs attributes read on every cycle (battery state, zone temperatures): each stays
// open and is re-read from offset 0, which makes the kernel produce it afresh. A missing
// attribute is asked for again only after `retryAfter` seconds; one that stops reading
// (its device went away) is dropped. At most `capacity` descriptors stay open.
class AttributeCache {
public:
    explicit AttributeCache(double retryAfter = 10, std::size_t capacity = 64);

    // The attribute's text without its trailing newline; absent when it cannot be read.
    std::optional<std::string> read(const std::string& path);

    // Forgets the attributes not read since the previous sweep (their device went away).
    void sweep();

    std::size_t openDescriptors() const { return open_; }

private:
    struct Entry {
        KernelFiles::Descriptor fd;
        double missingSince = -1; // monotonic seconds; < 0 while readable
        std::uint64_t round = 0;
    };

    double retryAfter_;
    std::size_t capacity_;
    std::size_t open_ = 0;
    std::uint64_t round_ = 1;
    std::map<std::string, Entry> entries_;
    std::string buffer_;
};

} // namespace quarno
