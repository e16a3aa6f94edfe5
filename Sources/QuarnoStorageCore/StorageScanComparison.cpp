/*
 * Matches an inventory against the summary of an earlier scan by parent and name, then answers
 * what grew, appeared or vanished. `compare` hashes the earlier records, walks the nodes once so
 * that each takes its mark by way of its parent's, and last collects the records left without a
 * node. The queries read that result and pick sizes by metric when asked, so one comparison serves
 * any metric. Marks are stored by node id and the inventory is not kept, so queries must be given
 * the one that was compared.
 */
#include "QuarnoStorageCore/StorageScanComparison.h"

#include "QuarnoStorageCore/StorageCancellation.h"
#include "QuarnoStorageCore/StorageProjection.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace quarno {

namespace {

// The parent is mixed into the seed so that equal names in different folders spread out. The last
// shift folds high bits down, because the table uses only the low bits as a slot.
std::uint64_t nameHash(std::uint32_t parent, std::string_view name) {
    std::uint64_t hash = 0xcbf29ce484222325ULL ^ (std::uint64_t{parent} * 0x9E3779B97F4A7C15ULL);
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    return hash ^ (hash >> 31);
}

// Signed change that saturates instead of wrapping: 5 now and 8 then give -3, and a gap beyond the
// signed maximum stays at that maximum, whose negation still fits.
std::int64_t difference(std::uint64_t now, std::uint64_t then) {
    constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (now >= then) return static_cast<std::int64_t>(std::min(now - then, largest));
    return -static_cast<std::int64_t>(std::min(then - now, largest));
}

std::uint64_t recordBytes(const StorageScanSummary::Record& record, StorageMetric metric) {
    return metric == StorageMetric::logical ? record.logical : record.allocated;
}

} // namespace

std::shared_ptr<const StorageScanComparison> StorageScanComparison::compare(
    const StorageInventory& now, std::shared_ptr<const StorageScanSummary> earlier,
    const StorageCancellation* cancellation) {
    auto checkCancellation = [cancellation] {
        if (cancellation && cancellation->isCancelled()) throw StorageProjectionCancelled();
    };
    auto comparison = std::make_shared<StorageScanComparison>();
    const auto& records = earlier->records();

    // (parent record, name) → record, open addressing over a power-of-two table.
    const std::size_t slots = std::bit_ceil(std::max<std::size_t>(records.size() * 2, 16));
    // `addedMark` doubles as the empty slot. At least half the slots stay empty, so every probe
    // ends. Record 0, the root, is left out because it is matched by position.
    std::vector<std::uint32_t> table(slots, addedMark);
    for (std::uint32_t r = 1; r < records.size(); ++r) {
        if ((r & 0xFFFF) == 0) checkCancellation();
        std::size_t slot = nameHash(records[r].parent, earlier->name(records[r])) & (slots - 1);
        while (table[slot] != addedMark) slot = (slot + 1) & (slots - 1);
        table[slot] = r;
    }
    auto find = [&](std::uint32_t parent, std::string_view name) -> std::uint32_t {
        for (std::size_t slot = nameHash(parent, name) & (slots - 1);; slot = (slot + 1) & (slots - 1)) {
            const std::uint32_t r = table[slot];
            if (r == addedMark) return addedMark;
            if (records[r].parent == parent && earlier->name(records[r]) == name) return r;
        }
    };

    const auto count = static_cast<std::size_t>(now.nodeCount());
    auto& match = comparison->match_;
    match.assign(count, unknownMark);
    std::vector<std::uint32_t> back(records.size(), addedMark); // record → node, when matched
    // Roots match whatever their names, so both scans must have one.
    match[0] = 0;
    back[0] = 0;
    // Ids are in pre-order, so a parent's mark is final before its children read it.
    for (std::size_t id = 1; id < count; ++id) {
        if ((id & 0xFFFF) == 0) checkCancellation();
        const auto node = static_cast<std::int64_t>(id);
        const auto parent = static_cast<std::size_t>(*now.parentID(node));
        const std::uint32_t before = match[parent];
        if (before == addedMark || before == addedUncertainMark) {
            match[id] = before; // inside a new folder
        } else if (before != unknownMark && earlier->keepsItemsOf(records[before], now.kind(node))) {
            // Reached only when the parent matched a record that keeps items of this kind;
            // otherwise the node stays unknown, and so does everything below it.
            const std::uint32_t r = find(before, now.name(node));
            if (r != addedMark) back[r] = static_cast<std::uint32_t>(id);
            // A name missing from a folder that was read completely is new. If that folder was
            // incomplete, the item may have been there unseen, so the addition is uncertain.
            match[id] = r != addedMark ? r : records[before].complete ? addedMark : addedUncertainMark;
        }
    }
    for (std::uint32_t r = 1; r < records.size(); ++r) {
        // Only the top of a vanished tree is listed: records below it have a parent without a
        // node. A folder that is incomplete now proves nothing missing, so its records are
        // skipped.
        const std::uint32_t holder = back[records[r].parent];
        if (back[r] == addedMark && holder != addedMark && now.isComplete(holder))
            comparison->gone_.push_back({std::int64_t{holder}, r});
    }
    // `gone` finds a folder's run by binary search on this order.
    std::sort(comparison->gone_.begin(), comparison->gone_.end(),
              [](const Gone& a, const Gone& b) { return a.parentID < b.parentID; });
    // Moved last, since the lookups above still read through `earlier`. Holding the summary also
    // keeps alive the records that `gone` points to.
    comparison->earlier_ = std::move(earlier);
    return comparison;
}

StorageScanComparison::Change StorageScanComparison::change(const StorageInventory& now, std::int64_t id,
                                                            StorageMetric metric) const {
    Change change;
    if (id < 0 || static_cast<std::size_t>(id) >= match_.size()) return change;
    const std::uint32_t r = match_[static_cast<std::size_t>(id)];
    const std::uint64_t bytes = now.bytes(id, metric);
    if (r == unknownMark) return change;
    if (r == addedMark || r == addedUncertainMark) {
        change.status = Status::added;
        // An added item counts with its whole size as growth.
        change.delta = difference(bytes, 0);
        change.uncertain = r == addedUncertainMark || !now.isComplete(id);
        return change;
    }
    const auto& record = earlier_->records()[r];
    change.status = Status::matched;
    change.delta = difference(bytes, recordBytes(record, metric));
    // Either side being incomplete makes the delta doubtful, as bytes may be uncounted in one of
    // the sizes.
    change.uncertain = !now.isComplete(id) || !record.complete;
    return change;
}

std::vector<const StorageScanSummary::Record*> StorageScanComparison::gone(std::int64_t parentID,
                                                                           StorageMetric metric) const {
    auto first = std::lower_bound(gone_.begin(), gone_.end(), parentID,
                                  [](const Gone& gone, std::int64_t id) { return gone.parentID < id; });
    std::vector<const StorageScanSummary::Record*> result;
    for (auto at = first; at != gone_.end() && at->parentID == parentID; ++at)
        result.push_back(&earlier_->records()[at->record]);
    std::stable_sort(result.begin(), result.end(), [metric](const auto* a, const auto* b) {
        return recordBytes(*a, metric) > recordBytes(*b, metric);
    });
    return result;
}

std::vector<std::int64_t> StorageScanComparison::byGrowth(const StorageInventory& now, std::int64_t parentID,
                                                          StorageMetric metric, std::size_t offset,
                                                          std::size_t limit) const {
    struct Entry {
        bool known;
        std::int64_t delta;
        std::uint64_t bytes;
        std::int64_t id;
    };
    std::vector<Entry> entries;
    for (std::int64_t child : now.children(parentID)) {
        const Change c = change(now, child, metric);
        entries.push_back({c.status != Status::unknown, c.delta, now.bytes(child, metric), child});
    }
    auto precedes = [](const Entry& a, const Entry& b) {
        // Unknown children carry no measured delta, so they go after all known ones, even those
        // that shrank. The id settles remaining ties, which keeps pages from overlapping.
        if (a.known != b.known) return a.known;
        if (a.delta != b.delta) return a.delta > b.delta;
        if (a.bytes != b.bytes) return a.bytes > b.bytes;
        return a.id < b.id;
    };
    offset = std::min(offset, entries.size());
    const std::size_t end = std::min(entries.size(), offset + limit);
    // Sorts only up to the page's end: with 1000 children, offset 20 and limit 10, the first 30
    // are ordered and 20 to 29 returned. An offset past the end gives an empty page.
    std::partial_sort(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(end), entries.end(), precedes);
    std::vector<std::int64_t> page;
    for (std::size_t i = offset; i < end; ++i) page.push_back(entries[i].id);
    return page;
}

} // namespace quarno
