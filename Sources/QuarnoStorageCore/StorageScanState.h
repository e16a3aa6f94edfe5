/*
 * Pairs each scan state with its text and converts both ways.
 */
#pragma once

#include "QuarnoStorageCore/RawEnum.h"

namespace quarno {

// The order must match the table below, which is indexed by value. Summaries also store the value
// as a byte, so reordering would change what kept files mean.
enum class StorageScanState { complete, partial, cancelled, limited };

inline constexpr std::array<std::string_view, 4> storageScanStateRawValues{"complete", "partial", "cancelled",
                                                                           "limited"};

constexpr std::string_view rawValue(StorageScanState value) {
    return storageScanStateRawValues[static_cast<std::size_t>(value)];
}

template <>
constexpr std::optional<StorageScanState> fromRaw<StorageScanState>(std::string_view raw) {
    return RawEnum::find<StorageScanState>(storageScanStateRawValues, raw);
}

} // namespace quarno
