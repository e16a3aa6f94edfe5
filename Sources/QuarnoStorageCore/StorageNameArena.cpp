/*
 * Packs names one after another into fixed blocks and returns their position as a 32-bit
 * reference.
 */
#include "QuarnoStorageCore/StorageNameArena.h"

#include <cstring>
#include <stdexcept>

namespace quarno {

std::uint32_t StorageNameArena::store(std::string_view name) {
    if (name.size() > maxNameLength) throw std::length_error("name too long");
    // A name is not split across blocks; the rest of the old block stays unused.
    if (used_ + name.size() > (std::size_t(1) << blockBits)) {
        if (blocks_.size() >= (std::size_t(1) << (32 - blockBits))) throw std::length_error("names too large");
        blocks_.emplace_back(new char[std::size_t(1) << blockBits]);
        used_ = 0;
    }
    // Offset 5 in the second block gives 1048576 + 5 = 1048581.
    auto reference = static_cast<std::uint32_t>(((blocks_.size() - 1) << blockBits) | used_);
    std::memcpy(blocks_.back().get() + used_, name.data(), name.size());
    used_ += name.size();
    return reference;
}

} // namespace quarno
