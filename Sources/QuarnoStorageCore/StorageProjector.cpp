#include "QuarnoStorageCore/StorageProjector.h"

#include "QuarnoStorageCore/StorageCancellation.h"
#include "QuarnoStorageCore/StorageNameOrder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <numbers>
#include <stdexcept>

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

namespace {

constexpr std::size_t largeFolder = 4096;
constexpr std::size_t bucketCount = 56 * 256 + 512;

// A bucket per size that never lowers as the size grows: sizes below 256 exactly,
// larger ones by their bit length and their next eight bits, so a bucket spans at
// most 1/256 of its sizes and a page of a million children meets only a few buckets.
std::size_t sizeBucket(std::uint64_t size) {
    if (size < 256) return static_cast<std::size_t>(size);
    const auto width = static_cast<int>(std::bit_width(size));
    return static_cast<std::size_t>(width - 9) * 256 + static_cast<std::size_t>(size >> (width - 9));
}

} // namespace

StorageProjector::Children StorageProjector::childrenOf(std::int64_t folder) const {
    Children children;
    children.ids = inventory_.children(folder);
    children.sizes = inventory_.sizes(metric_);
    const bool large = children.ids.size() > largeFolder;
    if (large) children.counts.assign(bucketCount, 0);
    // Locals, so that the counting stores do not force the sums out of registers.
    std::uint32_t* const counts = children.counts.data();
    const std::uint64_t* const sizes = children.sizes;
    std::uint64_t total = 0;
    std::size_t nonEmpty = 0;
    for (std::int64_t id : children.ids) {
        checkCancellation();
        const std::uint64_t bytes = sizes[id];
        total += bytes;
        nonEmpty += bytes != 0;
        if (large) ++counts[sizeBucket(bytes)];
    }
    children.total = total;
    children.nonEmpty = nonEmpty;
    return children;
}

namespace {

// The smallest and largest size of a bucket.
std::pair<std::uint64_t, std::uint64_t> bucketSizes(std::size_t bucket) {
    if (bucket < 256) return {bucket, bucket};
    const unsigned shift = static_cast<unsigned>(bucket / 256 - 1);
    const std::uint64_t top = bucket % 256 + 256;
    const std::uint64_t last = top == 511 && shift == 55 ? UINT64_MAX : ((top + 1) << shift) - 1;
    return {top << shift, last};
}

} // namespace

std::vector<std::vector<StorageProjector::Entry>> StorageProjector::ranked(const Children& children,
                                                                           std::vector<Ranks> ranges) const {
    const std::size_t n = children.ids.size();
    struct Window {
        std::uint64_t smallest = 0, largest = UINT64_MAX;
        std::size_t skipped = 0;
        std::vector<Entry> entries;
    };
    std::vector<Window> windows(std::max<std::size_t>(ranges.size(), 2));
    if (ranges.size() > 2) throw std::logic_error("at most two rank ranges");
    // In a large folder only the buckets from that of rank `from` down to that of rank
    // `to` − 1 can hold those ranks; every child in a higher bucket ranks before them.
    for (std::size_t r = 0; r < ranges.size(); ++r) {
        auto& range = ranges[r];
        range.to = std::min(range.to, n);
        if (range.from >= range.to) {
            windows[r].smallest = UINT64_MAX;
            windows[r].largest = 0;
            continue;
        }
        if (children.counts.empty()) continue;
        std::size_t seen = 0, bucket = bucketCount;
        while (seen <= range.from) seen += children.counts[--bucket];
        windows[r].largest = bucketSizes(bucket).second;
        windows[r].skipped = seen - children.counts[bucket];
        while (seen < range.to) seen += children.counts[--bucket];
        windows[r].smallest = bucketSizes(bucket).first;
    }
    // One read of every size. A window in the middle of a large folder takes about
    // half of what it looks at, so the copy is made without a branch: every child is
    // written at the window's end, which moves only when the child belongs there.
    const std::uint64_t* const sizes = children.sizes;
    constexpr std::size_t most = 2;
    std::uint64_t smallest[most], span[most];
    bool open[most];
    Entry* out[most];
    for (std::size_t w = 0; w < most; ++w) {
        Window& window = windows[w];
        const bool empty = window.smallest > window.largest;
        open[w] = !empty;
        smallest[w] = window.smallest;
        span[w] = window.largest - window.smallest;
        std::size_t capacity = n + 1;
        if (!children.counts.empty() && !empty) {
            capacity = 1;
            for (std::size_t b = sizeBucket(window.smallest); b <= sizeBucket(window.largest); ++b)
                capacity += children.counts[b];
        }
        window.entries.resize(empty ? 1 : capacity);
        out[w] = window.entries.data();
    }
    for (std::int64_t id : children.ids) {
        const std::uint64_t size = sizes[id];
        for (std::size_t w = 0; w < most; ++w) {
            *out[w] = {size, id};
            out[w] += open[w] & (size - smallest[w] <= span[w]);
        }
    }
    for (std::size_t w = 0; w < most; ++w)
        windows[w].entries.resize(static_cast<std::size_t>(out[w] - windows[w].entries.data()));
    std::vector<std::vector<Entry>> result(ranges.size());
    for (std::size_t r = 0; r < ranges.size(); ++r) {
        if (ranges[r].from >= ranges[r].to) continue;
        auto& window = windows[r];
        const std::size_t from = ranges[r].from - window.skipped, to = ranges[r].to - window.skipped;
        arrange(window.entries.data(), window.entries.data() + window.entries.size(), from, to);
        result[r].assign(window.entries.begin() + static_cast<std::ptrdiff_t>(from),
                         window.entries.begin() + static_cast<std::ptrdiff_t>(to));
    }
    return result;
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

    // Children: only the ranks shown are put in order.
    Children children;
    if (inventory_.kind(focus) == StorageKind::directory) children = childrenOf(focus);
    const auto n = static_cast<std::int64_t>(children.ids.size());
    const std::int64_t page = std::clamp<std::int64_t>(rowLimit, 1, pageLimit);
    const std::int64_t lastPage = n == 0 ? 0 : page * ((n - 1) / page);
    const std::int64_t first = std::max<std::int64_t>(std::min(page * (rowOffset / page), lastPage), 0);
    projection.rowCount = n;
    projection.rowOffset = first;
    const auto pageFrom = static_cast<std::size_t>(first);
    const auto pageTo = std::min(static_cast<std::size_t>(n), pageFrom + static_cast<std::size_t>(page));
    const std::int64_t budget = std::max<std::int64_t>(maxSectors, 1);
    const std::int64_t innerLimit = std::min(budget, innerRingLimit) - 1;
    const std::size_t ringTo = std::min(static_cast<std::size_t>(n), static_cast<std::size_t>(innerLimit + 1));
    auto ranks = ranked(children, {{pageFrom, pageTo}, {0, ringTo}});
    for (const auto& entry : ranks[0]) projection.rows.push_back(inventory_.node(entry.id));
    const std::vector<Entry>& ring = ranks[1];

    projection.largeFiles = largestFiles(focus);

    for (std::optional<std::int64_t> at = focus; at; at = inventory_.parentID(*at))
        projection.breadcrumbs.push_back(inventory_.node(*at));
    std::reverse(projection.breadcrumbs.begin(), projection.breadcrumbs.end());

    // Inner ring over the non-empty children, which sort before every empty one.
    addRing(ring, children.nonEmpty, children.total, focus, 0, innerLimit, 0.0, turn, 0, projection.sectors);

    // Outer ring: the contents of each inner folder, while the budget lasts.
    const std::int64_t sectorLimit = std::min(budget, projectionLimit);
    const std::size_t innerCount = projection.sectors.size();
    for (std::size_t index = 0; index < innerCount; ++index) {
        const StorageSector inner = projection.sectors[index];
        auto count = static_cast<std::int64_t>(projection.sectors.size());
        if (count >= sectorLimit || !inner.nodeID || inventory_.kind(*inner.nodeID) != StorageKind::directory) continue;
        Children contents = childrenOf(*inner.nodeID);
        const std::int64_t limit = std::min(sectorLimit - count, outerGroupLimit) - 1;
        addRing(ranked(contents, {{0, static_cast<std::size_t>(limit + 1)}})[0], contents.nonEmpty, contents.total,
                *inner.nodeID, 1, limit, inner.startAngle, inner.endAngle, inner.colorIndex, projection.sectors);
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
    // The focus's subtree is one id range; a package is taken whole, not entered. Once
    // 100 are kept, a file must be larger than the smallest kept one (a later id never
    // wins a tie), which settles most nodes on their size alone.
    const std::int64_t end = subtreeEnd(focus);
    const std::uint64_t* const sizes = inventory_.sizes(metric_);
    const StorageCancellation* const cancellation = cancellation_;
    std::uint64_t floor = 0;
    for (std::int64_t id = focus + 1; id < end; ++id) {
        if (cancellation && cancellation->isCancelled()) throw StorageProjectionCancelled();
        const StorageKind kind = inventory_.kind(id);
        if (kind == StorageKind::file) {
            const std::uint64_t bytes = sizes[id];
            if (bytes <= floor || inventory_.isCountedElsewhere(id)) continue;
            consider({bytes, id});
            if (kept.size() == largeFileLimit) floor = kept.front().bytes;
        } else if (kind == StorageKind::package) {
            const std::uint64_t bytes = sizes[id];
            if (bytes > floor && !inventory_.isCountedElsewhere(id)) {
                consider({bytes, id});
                if (kept.size() == largeFileLimit) floor = kept.front().bytes;
            }
            id = subtreeEnd(id) - 1;
        }
    }
    std::sort(kept.begin(), kept.end(), better);
    std::vector<StorageNode> nodes;
    nodes.reserve(kept.size());
    for (const auto& candidate : kept) nodes.push_back(inventory_.node(candidate.id));
    return nodes;
}

} // namespace quarno
