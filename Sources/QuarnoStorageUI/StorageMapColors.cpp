#include "QuarnoStorageUI/StorageMapColors.h"

#include "QuarnoStorageUI/StorageMapStyle.h"

namespace quarno::StorageMapColors {

Lookup::Lookup(const StorageProjection& projection) : focus_(projection.nodeID) {
    for (const StorageSector& sector : projection.sectors) {
        if (sector.nodeID) shown_.try_emplace(*sector.nodeID, sector.colorIndex);
        else aggregated_.try_emplace(sector.parentID, sector.colorIndex);
    }
}

std::optional<std::int64_t> Lookup::index(const StorageNode& node, const StorageInventory& inventory,
                                          StorageMetric metric) const {
    if (node.countedElsewhere || node.bytes(metric) == 0) return std::nullopt;
    std::int64_t id = node.id;
    while (id >= 0 && id < inventory.nodeCount() && id != focus_) {
        if (auto own = shown_.find(id); own != shown_.end()) return own->second;
        std::optional<std::int64_t> parent = inventory.parentID(id);
        if (!parent) return std::nullopt;
        if (auto other = aggregated_.find(*parent); other != aggregated_.end()) return other->second;
        id = *parent;
    }
    return std::nullopt;
}

std::optional<std::int64_t> index(const StorageNode& node, const StorageInventory& inventory,
                                  const StorageProjection& projection, StorageMetric metric) {
    return Lookup(projection).index(node, inventory, metric);
}

QColor color(std::int64_t index, const std::vector<DynamicColor>& colors, const QPalette& palette) {
    if (colors.empty()) return StorageMapStyle::secondary(palette);
    const auto count = static_cast<std::uint64_t>(colors.size());
    const std::uint64_t magnitude =
        index < 0 ? 0 - static_cast<std::uint64_t>(index) : static_cast<std::uint64_t>(index);
    return colors[static_cast<std::size_t>(magnitude % count)].resolved(palette);
}

QColor nodeColor(const StorageNode& node, const StorageInventory& inventory, const Lookup& lookup, StorageMetric metric,
                 const std::vector<DynamicColor>& colors, const QPalette& palette) {
    if (std::optional<std::int64_t> index = lookup.index(node, inventory, metric))
        return color(*index, colors, palette);
    return StorageMapStyle::secondary(palette);
}

} // namespace quarno::StorageMapColors
