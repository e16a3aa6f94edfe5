#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace quarno {

// Append-only storage for entry names in blocks of 1 MiB, so that growing it never
// copies what is already stored. A name is found again by the reference `store` gave.
class StorageNameArena {
public:
    static constexpr std::size_t maxNameLength = 4096;

    std::uint32_t store(std::string_view name);
    std::string_view get(std::uint32_t reference, std::size_t length) const {
        return {blocks_[reference >> blockBits].get() + (reference & blockMask), length};
    }
    // Bytes held, for memory reports.
    std::size_t capacity() const { return blocks_.size() << blockBits; }

private:
    static constexpr unsigned blockBits = 20;
    static constexpr std::uint32_t blockMask = (1u << blockBits) - 1;

    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t used_ = std::size_t(1) << blockBits; // the (absent) last block is full
};

} // namespace quarno
