/*
 * Computes a storage projection directly from the inventory, with full sorts and no shortcuts, to
 * serve as the expected answer in tests. It settles the focus node, then fills the page of rows,
 * the largest files, the breadcrumbs and last the two rings of sectors. The outer ring is built
 * from the finished inner ring, so that order matters. Sizes in one chosen metric drive both the
 * order and the angles.
 */
#include "ReferenceProjection.h"

#include "QuarnoStorageCore/StorageNameOrder.h"

#include <algorithm>
#include <numbers>

namespace quarno::testing {
namespace {

constexpr double turn = 2.0 * std::numbers::pi;

// Largest first, then by name; children equal in both keep the order the inventory lists them in,
// thanks to the stable sort.
std::vector<std::int64_t> sortedChildren(const StorageInventory& inventory, std::int64_t folder, StorageMetric metric) {
    auto span = inventory.children(folder);
    std::vector<std::int64_t> ids(span.begin(), span.end());
    const auto& names = StorageNameOrder::standard();
    std::stable_sort(ids.begin(), ids.end(), [&](std::int64_t a, std::int64_t b) {
        auto sizeA = inventory.bytes(a, metric), sizeB = inventory.bytes(b, metric);
        if (sizeA != sizeB) return sizeA > sizeB;
        return names.compare(inventory.name(a), inventory.name(b)) < 0;
    });
    return ids;
}

// Dropping empty children first makes the last remaining one a sector with real size, which group
// relies on to close its ring.
std::vector<std::int64_t> nonEmpty(const StorageInventory& inventory, std::vector<std::int64_t> ids,
                                   StorageMetric metric) {
    std::erase_if(ids, [&](std::int64_t id) { return inventory.bytes(id, metric) == 0; });
    return ids;
}

} // namespace

StorageProjection referenceProjection(const StorageInventory& inventory, std::int64_t nodeID, StorageMetric metric,
                                      std::int64_t maxSectors, std::int64_t rowLimit, std::int64_t rowOffset) {
    StorageProjection projection;
    std::int64_t focus = nodeID >= 0 && nodeID < inventory.nodeCount() ? nodeID : 0;
    projection.nodeID = focus;

    std::vector<std::int64_t> children;
    // Other kinds, packages included, get no rows and so no sectors either.
    if (inventory.kind(focus) == StorageKind::directory) children = sortedChildren(inventory, focus, metric);
    auto n = static_cast<std::int64_t>(children.size());
    std::int64_t page = std::clamp<std::int64_t>(rowLimit, 1, 500);
    // Offsets snap to whole pages. With 1,050 children and pages of 500 the last page starts at
    // 500 * (1,049 / 500) = 1,000, so offset 730 gives 500 and offset 5,000 gives 1,000. Using n -
    // 1 keeps exactly 1,000 children from gaining an empty third page.
    std::int64_t lastPage = n == 0 ? 0 : page * ((n - 1) / page);
    std::int64_t first = page * (rowOffset / page);
    if (first > lastPage) first = lastPage;
    // A negative offset such as -700 comes out as -500 and is brought back to the first page.
    if (first < 0) first = 0;
    for (std::int64_t i = first; i < std::min(n, first + page); ++i)
        projection.rows.push_back(inventory.node(children[static_cast<std::size_t>(i)]));
    projection.rowCount = n;
    projection.rowOffset = first;

    std::vector<std::int64_t> stack(inventory.children(focus).begin(), inventory.children(focus).end());
    std::vector<std::int64_t> candidates;
    while (!stack.empty()) {
        std::int64_t id = stack.back();
        stack.pop_back();
        StorageKind kind = inventory.kind(id);
        // A package is a candidate as a whole: its contents are not pushed below, or their bytes
        // would show up twice.
        if ((kind == StorageKind::file || kind == StorageKind::package) && !inventory.isCountedElsewhere(id) &&
            inventory.bytes(id, metric) != 0)
            candidates.push_back(id);
        if (kind == StorageKind::directory)
            for (std::int64_t child : inventory.children(id)) stack.push_back(child);
    }
    // The id breaks ties, so the result does not depend on the order in which the stack visited
    // the nodes.
    std::sort(candidates.begin(), candidates.end(), [&](std::int64_t a, std::int64_t b) {
        auto sizeA = inventory.bytes(a, metric), sizeB = inventory.bytes(b, metric);
        return sizeA != sizeB ? sizeA > sizeB : a < b;
    });
    for (std::size_t i = 0; i < std::min<std::size_t>(100, candidates.size()); ++i)
        projection.largeFiles.push_back(inventory.node(candidates[i]));

    // Climbs from the focus and inserts at the front, so the root comes first and the focus last.
    for (std::optional<std::int64_t> at = focus; at; at = inventory.parentID(*at))
        projection.breadcrumbs.insert(projection.breadcrumbs.begin(), inventory.node(*at));

    auto& sectors = projection.sectors;
    // One group of sectors; `inner` is null for the inner ring.
    auto group = [&](const std::vector<std::int64_t>& ids, std::int64_t parent, const StorageSector* inner,
                     std::int64_t limit) {
        std::uint64_t sum = 0;
        for (auto id : ids) sum += inventory.bytes(id, metric);
        double total = static_cast<double>(sum);
        if (ids.empty() || total <= 0) return;
        double start = inner ? inner->startAngle : 0.0, end = inner ? inner->endAngle : turn;
        double angle = start;
        for (std::size_t j = 0; j < ids.size(); ++j) {
            std::uint64_t bytes = inventory.bytes(ids[j], metric);
            double arc =
                inner ? (end - start) * static_cast<double>(bytes) / total : static_cast<double>(bytes) * turn / total;
            // The last child ends exactly at the group's end, so rounding in the summed arcs
            // leaves no gap.
            bool last = j + 1 == ids.size();
            StorageSector sector;
            sector.id = static_cast<std::int64_t>(sectors.size());
            sector.parentID = parent;
            sector.depth = inner ? 1 : 0;
            sector.colorIndex = inner ? inner->colorIndex : static_cast<std::int64_t>(j);
            sector.startAngle = angle;
            // A child gets its own sector while it is within the limit and wide enough; the last
            // one always does. On the full circle, 3 bytes of 1,000 span about 0.0188 and pass,
            // while 2 bytes span about 0.0126 and do not. As sizes only fall from here, the first
            // child to fail can take all the rest with it into one pooled sector.
            if (last || (static_cast<std::int64_t>(j) < limit && arc >= 0.014)) {
                sector.nodeID = ids[j];
                sector.endAngle = last ? end : angle + arc;
                sector.bytes = bytes;
                angle = sector.endAngle;
                sectors.push_back(sector);
            } else {
                // The pooled sector keeps nodeID unset, which is how the outer loop knows not to
                // subdivide it.
                sector.endAngle = end;
                for (std::size_t k = j; k < ids.size(); ++k) sector.bytes += inventory.bytes(ids[k], metric);
                sectors.push_back(sector);
                return;
            }
        }
    };
    // One place is held back for the pooled sector: a maximum of 32 allows 31 individual ones plus
    // the pool.
    group(nonEmpty(inventory, children, metric), focus, nullptr,
          std::min<std::int64_t>(std::max<std::int64_t>(maxSectors, 1), 32) - 1);
    std::int64_t limit = std::min<std::int64_t>(std::max<std::int64_t>(maxSectors, 1), 256);
    // Fixed before the loop, since group appends outer sectors to the same vector and those must
    // not be subdivided in turn.
    std::size_t innerCount = sectors.size();
    for (std::size_t i = 0; i < innerCount; ++i) {
        // A copy, not a reference: group receives its address and appends to sectors, which may
        // move the elements.
        StorageSector inner = sectors[i];
        auto count = static_cast<std::int64_t>(sectors.size());
        if (count >= limit || !inner.nodeID || inventory.kind(*inner.nodeID) != StorageKind::directory) continue;
        // With a limit of 256 and 250 sectors placed, six places remain, so five individual
        // sectors and a pool. The check above ensures at least one place, so the total cannot pass
        // the limit.
        group(nonEmpty(inventory, sortedChildren(inventory, *inner.nodeID, metric), metric), *inner.nodeID, &inner,
              std::min<std::int64_t>(limit - count, 12) - 1);
    }
    return projection;
}

} // namespace quarno::testing
