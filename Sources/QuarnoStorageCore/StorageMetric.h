/*
 * Selects which of two byte counts is meant and converts the choice to and from text.
 */
#pragma once

#include "QuarnoStorageCore/RawEnum.h"

namespace quarno {

enum class StorageMetric { logical, allocated };

// Same order as the enumerators, whose values index this table.
inline constexpr std::array<std::string_view, 2> storageMetricRawValues{"logical", "allocated"};

constexpr std::string_view rawValue(StorageMetric value) {
    return storageMetricRawValues[static_cast<std::size_t>(value)];
}

template <>
constexpr std::optional<StorageMetric> fromRaw<StorageMetric>(std::string_view raw) {
    return RawEnum::find<StorageMetric>(storageMetricRawValues, raw);
}

} // namespace quarno
