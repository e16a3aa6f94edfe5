#pragma once

#include "QuarnoStorageCore/StorageInventory.h"
#include "QuarnoStorageCore/StorageProjection.h"
#include "QuarnoStorageCore/StorageScanComparison.h"

#include "QuarnoUI/DynamicColor.h"

#include <QColor>
#include <QPalette>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace quarno::StorageMapColors {

// Which sectors colour which nodes, gathered once per projection so that a row deep
// below the focus finds its colour without scanning every sector per ancestor.
class Lookup {
public:
    Lookup() = default;
    explicit Lookup(const StorageProjection& projection);

    // The colour index of the sector that shows the node or its nearest ancestor below
    // the focus (its own sector, or the "other items" sector of its parent's group).
    // None for a node counted elsewhere, an empty one, the focus or a node outside it.
    std::optional<std::int64_t> index(const StorageNode& node, const StorageInventory& inventory,
                                      StorageMetric metric) const;

private:
    std::int64_t focus_ = 0;
    std::unordered_map<std::int64_t, std::int64_t> shown_;      // node id → first own sector's colour
    std::unordered_map<std::int64_t, std::int64_t> aggregated_; // parent id → first "other" sector's colour
};

// The same answer without a prepared lookup.
std::optional<std::int64_t> index(const StorageNode& node, const StorageInventory& inventory,
                                  const StorageProjection& projection, StorageMetric metric);

// The palette colour of an index, as the chart draws it: |index| modulo the palette size.
QColor color(std::int64_t index, const std::vector<DynamicColor>& colors, const QPalette& palette);

// A node's colour mark: its sector's colour, or the secondary text colour without one.
QColor nodeColor(const StorageNode& node, const StorageInventory& inventory, const Lookup& lookup, StorageMetric metric,
                 const std::vector<DynamicColor>& colors, const QPalette& palette);

// How a change since the compared scan is coloured on the map, in the list and in the
// legend: grown, shrunk, new, unchanged, or not known.
enum class Growth { grown, shrunk, added, unchanged, unknown };
Growth growth(const StorageScanComparison::Change& change);
QColor growthColor(Growth growth, const QPalette& palette);

} // namespace quarno::StorageMapColors
