#include "QuarnoStorageCore/StorageProjector.h"

#include "QuarnoStorageCore/StorageCancellation.h"
#include "QuarnoStorageCore/StorageNameOrder.h"

#include <algorithm>
#include <numbers>

namespace quarno {
namespace {

constexpr double turn = 2.0 * std::numbers::pi;
constexpr double smallestArc = 0.014;
constexpr std::int64_t innerRingLimit = 32;
constexpr std::int64_t outerGroupLimit = 12;
constexpr std::int64_t projectionLimit = 256;
constexpr std::int64_t pageLimit = 500;
constexpr std::size_t largeFileLimit = 100;

} // namespace

StorageProjector::StorageProjector(const StorageInventory& inventory, StorageMetric metric,
                                   const StorageNameOrder& names, const StorageCancellation* cancellation)
    : inventory_(inventory), metric_(metric), names_(names), cancellation_(cancellation) {}

void StorageProjector::checkCancellation() const {
    if (cancellation_ && cancellation_->isCancelled()) throw StorageProjectionCancelled();
}

bool StorageProjector::precedes(const Entry& a, const Entry& b) const {
    checkCancellation();
    if (a.bytes != b.bytes) return a.bytes > b.bytes;
    if (a.id == b.id) return false;
    int order = names_.compare(inventory_.name(a.id), inventory_.name(b.id));
    if (order != 0) return order < 0;
    return a.id < b.id;
}

std::vector<StorageProjector::Entry> StorageProjector::entriesOf(std::int64_t folder, bool nonEmptyOnly) const {
    std::vector<Entry> entries;
    auto children = inventory_.children(folder);
    entries.reserve(children.size());
    for (std::int64_t child : children) {
        checkCancellation();
        std::uint64_t bytes = inventory_.bytes(child, metric_);
        if (!nonEmptyOnly || bytes != 0) entries.push_back({bytes, child});
    }
    return entries;
}

void StorageProjector::arrange(Entry* begin, Entry* end, std::size_t from, std::size_t to) const {
    auto less = [this](const Entry& a, const Entry& b) { return precedes(a, b); };
    const auto size = static_cast<std::size_t>(end - begin);
    to = std::min(to, size);
    if (from >= to) return;
    if (from > 0) std::nth_element(begin, begin + from, end, less);
    if (to < size) std::nth_element(begin + from, begin + to, end, less);
    std::sort(begin + from, begin + to, less);
}

StorageProjection StorageProjector::project(std::int64_t nodeID, std::int64_t maxSectors, std::int64_t rowLimit,
                                            std::int64_t rowOffset) {
    checkCancellation();
    StorageProjection projection;
    const std::int64_t focus = nodeID >= 0 && nodeID < inventory_.nodeCount() ? nodeID : 0;
    projection.nodeID = focus;

    // Children: only the ranks shown are put in order. After `arrange` of the page,
    // ranks below it lie before it and ranks above it after it, so the ring's top
    // ranks are arranged within whichever part holds them.
    std::vector<Entry> children;
    if (inventory_.kind(focus) == StorageKind::directory) children = entriesOf(focus, false);
    const auto n = static_cast<std::int64_t>(children.size());
    const std::int64_t page = std::clamp<std::int64_t>(rowLimit, 1, pageLimit);
    const std::int64_t lastPage = n == 0 ? 0 : page * ((n - 1) / page);
    const std::int64_t first = std::max<std::int64_t>(std::min(page * (rowOffset / page), lastPage), 0);
    const auto pageFrom = static_cast<std::size_t>(first);
    const auto pageTo = std::min(children.size(), pageFrom + static_cast<std::size_t>(page));
    const std::size_t ringCount = std::min<std::size_t>(children.size(), static_cast<std::size_t>(innerRingLimit));
    Entry* const all = children.data();
    arrange(all, all + children.size(), pageFrom, pageTo);
    if (pageFrom > 0) arrange(all, all + pageFrom, 0, ringCount);
    // Only with pages smaller than the ring: the ranks between the page and the ring's end.
    if (ringCount > pageTo) arrange(all + pageTo, all + children.size(), 0, ringCount - pageTo);
    projection.rowCount = n;
    projection.rowOffset = first;
    for (std::size_t rank = pageFrom; rank < pageTo; ++rank) projection.rows.push_back(inventory_.node(children[rank].id));

    projection.largeFiles = largestFiles(focus);

    for (std::optional<std::int64_t> at = focus; at; at = inventory_.parentID(*at))
        projection.breadcrumbs.push_back(inventory_.node(*at));
    std::reverse(projection.breadcrumbs.begin(), projection.breadcrumbs.end());

    // Inner ring over the non-empty children, which sort before every empty one.
    std::size_t nonEmpty = 0;
    std::uint64_t total = 0;
    for (const auto& entry : children)
        if (entry.bytes != 0) {
            ++nonEmpty;
            total += entry.bytes;
        }
    const std::int64_t budget = std::max<std::int64_t>(maxSectors, 1);
    addRing(children, nonEmpty, total, focus, 0, std::min(budget, innerRingLimit) - 1, 0.0, turn, -1,
            projection.sectors);

    // Outer ring: the contents of each inner folder, while the budget lasts.
    const std::int64_t sectorLimit = std::min(budget, projectionLimit);
    const std::size_t innerCount = projection.sectors.size();
    for (std::size_t index = 0; index < innerCount; ++index) {
        const StorageSector inner = projection.sectors[index];
        auto count = static_cast<std::int64_t>(projection.sectors.size());
        if (count >= sectorLimit || !inner.nodeID || inventory_.kind(*inner.nodeID) != StorageKind::directory) continue;
        std::vector<Entry> contents = entriesOf(*inner.nodeID, true);
        std::uint64_t sum = 0;
        for (const auto& entry : contents) sum += entry.bytes;
        if (static_cast<double>(sum) <= 0.0) continue;
        const std::int64_t limit = std::min(sectorLimit - count, outerGroupLimit) - 1;
        arrange(contents.data(), contents.data() + contents.size(), 0, static_cast<std::size_t>(limit + 1));
        addRing(contents, contents.size(), sum, *inner.nodeID, 1, limit, inner.startAngle, inner.endAngle,
                inner.colorIndex, projection.sectors);
    }
    return projection;
}

void StorageProjector::addRing(const std::vector<Entry>& sorted, std::size_t count, std::uint64_t total,
                               std::int64_t parent, std::int64_t depth, std::int64_t limit, double start, double end,
                               std::int64_t colorIndex, std::vector<StorageSector>& sectors) const {
    const double totalBytes = static_cast<double>(total);
    if (count == 0 || !(totalBytes > 0.0)) return;
    const double span = end - start;
    double angle = start;
    std::uint64_t placed = 0;
    for (std::size_t j = 0; j < count; ++j) {
        const Entry& entry = sorted[j];
        const double arc = depth == 0 ? static_cast<double>(entry.bytes) * turn / totalBytes
                                      : span * static_cast<double>(entry.bytes) / totalBytes;
        const bool last = j + 1 == count;
        StorageSector sector;
        sector.id = static_cast<std::int64_t>(sectors.size());
        sector.parentID = parent;
        sector.depth = depth;
        sector.colorIndex = depth == 0 ? static_cast<std::int64_t>(j) : colorIndex;
        sector.startAngle = angle;
        if (last || (static_cast<std::int64_t>(j) < limit && arc >= smallestArc)) {
            sector.nodeID = entry.id;
            sector.endAngle = last ? end : angle + arc;
            sector.bytes = entry.bytes;
            sectors.push_back(sector);
            angle = sector.endAngle;
            placed += entry.bytes;
            continue;
        }
        sector.endAngle = end;
        sector.bytes = total - placed; // the rest of the group, by the same unsigned sum
        sectors.push_back(sector);
        return;
    }
}

std::int64_t StorageProjector::subtreeEnd(std::int64_t id) const {
    // Ids are in pre-order: a subtree ends where the next sibling of it or of its
    // nearest ancestor that has one begins.
    for (std::int64_t at = id; at != 0;) {
        std::int64_t parent = *inventory_.parentID(at);
        auto siblings = inventory_.children(parent);
        auto next = std::upper_bound(siblings.begin(), siblings.end(), at);
        if (next != siblings.end()) return *next;
        at = parent;
    }
    return inventory_.nodeCount();
}

std::vector<StorageNode> StorageProjector::largestFiles(std::int64_t focus) const {
    struct Candidate {
        std::uint64_t bytes;
        std::int64_t id;
    };
    // Larger first, then lower id: the heap's top is the candidate to drop.
    auto better = [](const Candidate& a, const Candidate& b) {
        return a.bytes != b.bytes ? a.bytes > b.bytes : a.id < b.id;
    };
    std::vector<Candidate> kept;
    kept.reserve(largeFileLimit + 1);
    auto consider = [&](const Candidate& candidate) {
        if (kept.size() == largeFileLimit && !better(candidate, kept.front())) return;
        kept.push_back(candidate);
        std::push_heap(kept.begin(), kept.end(), better);
        if (kept.size() > largeFileLimit) {
            std::pop_heap(kept.begin(), kept.end(), better);
            kept.pop_back();
        }
    };
    // The focus's subtree is one id range; a package is taken whole, not entered.
    const std::int64_t end = subtreeEnd(focus);
    for (std::int64_t id = focus + 1; id < end; ++id) {
        checkCancellation();
        StorageKind kind = inventory_.kind(id);
        if (kind != StorageKind::file && kind != StorageKind::package) continue;
        std::uint64_t bytes = inventory_.bytes(id, metric_);
        if (bytes != 0 && !inventory_.isCountedElsewhere(id)) consider({bytes, id});
        if (kind == StorageKind::package) id = subtreeEnd(id) - 1;
    }
    std::sort(kept.begin(), kept.end(), better);
    std::vector<StorageNode> nodes;
    nodes.reserve(kept.size());
    for (const auto& candidate : kept) nodes.push_back(inventory_.node(candidate.id));
    return nodes;
}

} // namespace quarno
