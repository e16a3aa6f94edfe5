/*
 * Turns a projection's sectors into node colours, and recorded changes into growth colours. A
 * lookup is built once from a projection; it then climbs from a node towards the focus until it
 * meets a drawn sector, and the index found there is wrapped into the palette. Growth takes a
 * separate path: a change is first classed, and its class then picks a fixed light or dark shade.
 */
#include "QuarnoStorageUI/StorageMapColors.h"

#include "QuarnoStorageUI/StorageMapStyle.h"

namespace quarno::StorageMapColors {

Lookup::Lookup(const StorageProjection& projection) : focus_(projection.nodeID) {
    for (const StorageSector& sector : projection.sectors) {
        // The first sector seen for an id keeps its colour, because try_emplace ignores later
        // ones. A sector without a node of its own is filed under its parent.
        if (sector.nodeID) shown_.try_emplace(*sector.nodeID, sector.colorIndex);
        else aggregated_.try_emplace(sector.parentID, sector.colorIndex);
    }
}

std::optional<std::int64_t> Lookup::index(const StorageNode& node, const StorageInventory& inventory,
                                          StorageMetric metric) const {
    if (node.countedElsewhere || node.bytes(metric) == 0) return std::nullopt;
    std::int64_t id = node.id;
    // With focus 1 and a node 9 inside folder 5, where only 5 has a sector, 9 misses, the climb
    // moves to 5 and returns its colour. Had 5 an "other items" sector, 9 would take that colour
    // before the climb reached 5.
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
    // Negating after the cast to unsigned avoids signed overflow for the smallest 64-bit index.
    // Index -7 with five colours gives 7 % 5 = 2.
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

Growth growth(const StorageScanComparison::Change& change) {
    using Status = StorageScanComparison::Status;
    // Doubt is tested first, so an uncertain addition counts as unknown, not as added.
    if (change.status == Status::unknown || change.uncertain) return Growth::unknown;
    if (change.status == Status::added) return Growth::added;
    return change.delta > 0 ? Growth::grown : change.delta < 0 ? Growth::shrunk : Growth::unchanged;
}

QColor growthColor(Growth growth, const QPalette& palette) {
    // The window background's lightness picks the shade, so the colours follow the palette in use.
    const bool dark = palette.color(QPalette::Window).lightnessF() < 0.5;
    switch (growth) {
    case Growth::grown:
        return dark ? QColor(0xFF, 0x7A, 0x5C) : QColor(0xC2, 0x41, 0x1F);
    case Growth::shrunk:
        return dark ? QColor(0x5E, 0xD0, 0x8E) : QColor(0x1F, 0x7A, 0x45);
    case Growth::added:
        return dark ? QColor(0xB4, 0xA0, 0xFF) : QColor(0x69, 0x40, 0xA5);
    case Growth::unchanged:
        return dark ? QColor(0x7C, 0x84, 0x8C) : QColor(0xA4, 0xAB, 0xB2);
    case Growth::unknown:
        return dark ? QColor(0x4A, 0x50, 0x56) : QColor(0xD5, 0xD9, 0xDD);
    }
    return palette.color(QPalette::PlaceholderText);
}

} // namespace quarno::StorageMapColors
