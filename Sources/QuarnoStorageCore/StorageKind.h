/*
 * Classifies scanned items and converts the classes to and from text through one table.
 */
#pragma once

#include "QuarnoStorageCore/RawEnum.h"

namespace quarno {

enum class StorageKind { directory, package, file, symbolicLink, other, unavailable };

// The order must match the enumerators, since `rawValue` uses the value as index: `file` is 2.
inline constexpr std::array<std::string_view, 6> storageKindRawValues{"directory",    "package", "file",
                                                                      "symbolicLink", "other",   "unavailable"};

constexpr std::string_view rawValue(StorageKind value) { return storageKindRawValues[static_cast<std::size_t>(value)]; }

template <>
constexpr std::optional<StorageKind> fromRaw<StorageKind>(std::string_view raw) {
    return RawEnum::find<StorageKind>(storageKindRawValues, raw);
}

} // namespace quarno
