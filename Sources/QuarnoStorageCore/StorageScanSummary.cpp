/*
 * Condenses an inventory into a bounded list of records, and turns that list into bytes and back.
 * Building first finds how many folder levels fit the budget, then copies the kept nodes in order,
 * so that a parent's record comes before its items. Encoding writes a header and then the records
 * in that order; decoding relies on it to check parents and to work out the depths, which are not
 * stored. The two must change together, field by field.
 */
#include "QuarnoStorageCore/StorageScanSummary.h"

#include <cstring>
#include <limits>

namespace quarno {

namespace {

constexpr char magic[8] = {'Q', 'T', 'S', 'C', 'A', 'N', 'S', '1'};
// The fixed part of an encoded record: 4 + 1 + 1 + 2 + 8 + 8 + 8 bytes. The name follows it and is
// counted apart.
constexpr std::size_t recordBytes = 32;
// Stands for a folder depth without limit. Being the largest 16-bit value, it lets the depth
// comparisons work with no special case.
constexpr std::uint16_t everyDepth = 0xFFFF;

bool isFolder(StorageKind kind) { return kind == StorageKind::directory || kind == StorageKind::package; }

// Lowest byte first: 0x0102 in two bytes is appended as 02 01.
void put(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Drops what is finer than a millisecond, so a decoded time can differ slightly from the one
// encoded.
std::int64_t milliseconds(std::chrono::system_clock::time_point when) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
}

// Little-endian fields from untrusted bytes; any read past the end marks it failed.
class Bytes {
public:
    // Holds a view, so the caller's buffer must outlive this reader and the parts it hands out.
    explicit Bytes(std::string_view bytes) : bytes_(bytes) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return bytes_.empty(); }
    // A failure sticks and later reads give 0, so a caller can read a run of fields and test ok()
    // once before using them.
    std::uint64_t get(int count) {
        if (!ok_ || bytes_.size() < static_cast<std::size_t>(count)) {
            ok_ = false;
            return 0;
        }
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
            value |= std::uint64_t{static_cast<unsigned char>(bytes_[i])} << (8 * i);
        bytes_.remove_prefix(static_cast<std::size_t>(count));
        return value;
    }
    std::string_view take(std::size_t count) {
        if (!ok_ || bytes_.size() < count) {
            ok_ = false;
            return {};
        }
        std::string_view part = bytes_.substr(0, count);
        bytes_.remove_prefix(count);
        return part;
    }

private:
    std::string_view bytes_;
    bool ok_ = true;
};

} // namespace

// Folders are kept down to folderDepth_ inclusive, so a folder has its subfolders kept if it lies
// above that level. With folderDepth_ 2, a record at depth 1 qualifies, while one at depth 2 does
// not: its subfolders would be at depth 3.
bool StorageScanSummary::keepsItemsOf(const Record& record, StorageKind itemKind) const {
    if (!isFolder(record.kind)) return false;
    return isFolder(itemKind) ? record.depth < folderDepth_ : includesFiles_;
}

StorageScanSummary StorageScanSummary::of(const StorageInventory& inventory, const StorageScanOptions& limits,
                                          std::size_t budget) {
    StorageScanSummary summary;
    summary.rootPath_ = inventory.url(0);
    summary.started_ = inventory.started();
    summary.finished_ = inventory.finished();
    summary.state_ = inventory.state();
    summary.maxEntries_ = limits.maxEntries();
    summary.maxDepth_ = limits.maxDepth();
    summary.maxDuration_ = limits.maxDuration();

    const auto count = static_cast<std::size_t>(inventory.nodeCount());
    std::vector<std::uint16_t> depth(count, 0);
    std::vector<std::uint64_t> items(count, 0);
    // A parent has a lower id than its items, so its depth is already known here.
    for (std::size_t id = 1; id < count; ++id)
        depth[id] = static_cast<std::uint16_t>(
            depth[static_cast<std::size_t>(*inventory.parentID(static_cast<std::int64_t>(id)))] + 1);
    // Backwards, so that a node's own count is final before it is added to its parent. For a root
    // holding one folder with one file, the folder gets 1 and the root 2. The loop stops before id
    // 0, which has no parent.
    for (std::size_t id = count; id-- > 1;)
        items[static_cast<std::size_t>(*inventory.parentID(static_cast<std::int64_t>(id)))] += items[id] + 1;

    // The bytes each level of folders costs, and all files together.
    std::vector<std::size_t> levels;
    std::size_t files = 0;
    for (std::size_t id = 0; id < count; ++id) {
        const std::size_t cost = recordBytes + (id == 0 ? 0 : inventory.name(static_cast<std::int64_t>(id)).size());
        if (!isFolder(inventory.kind(static_cast<std::int64_t>(id)))) {
            files += cost;
            continue;
        }
        if (levels.size() <= depth[id]) levels.resize(depth[id] + std::size_t{1}, 0);
        levels[depth[id]] += cost;
    }
    // 64 is the fixed part of the header, the record count included.
    std::size_t used = 64 + summary.rootPath_.size();
    std::size_t kept = 0;
    // Levels are taken whole, so at a kept depth a missing folder means it was not there. The
    // root's level is taken even over budget. With 100 bytes used, a budget of 1000 and levels of
    // 32, 500 and 600, the sum goes to 132 and 632, and the third level is left out.
    while (kept < levels.size() && (kept == 0 || used + levels[kept] <= budget) && kept < everyDepth)
        used += levels[kept++];
    const bool everyFolder = kept == levels.size();
    // The deepest level kept, hence one less than the number of levels.
    summary.folderDepth_ = everyFolder ? everyDepth : static_cast<std::uint16_t>(kept - 1);
    // Files are kept all or not at all, and just when every folder fits; otherwise a file missing
    // from the summary would say nothing.
    summary.includesFiles_ = everyFolder && used + files <= budget && count <= maxRecords;

    // From node id to record number; noParent marks a node that was not kept.
    std::vector<std::uint32_t> index(count, noParent);
    for (std::size_t id = 0; id < count; ++id) {
        const auto node = static_cast<std::int64_t>(id);
        const StorageKind kind = inventory.kind(node);
        if (isFolder(kind) ? depth[id] > summary.folderDepth_ : !summary.includesFiles_) continue;
        if (summary.records_.size() >= maxRecords) break;
        Record record;
        if (id > 0) record.parent = index[static_cast<std::size_t>(*inventory.parentID(node))];
        // An item cannot be kept without its folder, since its record would have no parent to
        // point to.
        if (id > 0 && record.parent == noParent) continue;
        record.depth = depth[id];
        record.kind = kind;
        record.complete = inventory.isComplete(node);
        record.logical = inventory.bytes(node, StorageMetric::logical);
        record.allocated = inventory.bytes(node, StorageMetric::allocated);
        record.items = items[id];
        const std::string_view name = id == 0 ? std::string_view() : inventory.name(node);
        record.nameOffset = static_cast<std::uint32_t>(summary.names_.size());
        record.nameLength = static_cast<std::uint16_t>(name.size());
        summary.names_.append(name);
        // Taken before the push, so the size is the number this record is about to get.
        index[id] = static_cast<std::uint32_t>(summary.records_.size());
        summary.records_.push_back(record);
    }
    return summary;
}

std::string StorageScanSummary::encoded() const {
    std::string out(magic, sizeof magic);
    put(out, 1, 4); // format version
    put(out, static_cast<std::uint64_t>(milliseconds(started_)), 8);
    put(out, static_cast<std::uint64_t>(milliseconds(finished_)), 8);
    put(out, static_cast<std::uint64_t>(state_), 1);
    put(out, includesFiles_ ? 1 : 0, 1);
    put(out, folderDepth_, 2);
    put(out, static_cast<std::uint64_t>(maxEntries_), 8);
    put(out, static_cast<std::uint64_t>(maxDepth_), 8);
    // The double is stored as its bit pattern, so it comes back exactly.
    std::uint64_t duration = 0;
    std::memcpy(&duration, &maxDuration_, sizeof duration);
    put(out, duration, 8);
    put(out, rootPath_.size(), 4);
    out.append(rootPath_);
    put(out, records_.size(), 4);
    out.reserve(out.size() + records_.size() * recordBytes + names_.size());
    // Depth and name offset are left out, as the decoder derives both from the parent and the
    // order of the names.
    for (const Record& record : records_) {
        put(out, record.parent, 4);
        put(out, static_cast<std::uint64_t>(record.kind), 1);
        put(out, record.complete ? 1 : 0, 1);
        put(out, record.nameLength, 2);
        put(out, record.logical, 8);
        put(out, record.allocated, 8);
        put(out, record.items, 8);
        out.append(name(record));
    }
    return out;
}

std::optional<StorageScanSummary> StorageScanSummary::decode(std::string_view bytes) { return decode(bytes, true); }

std::optional<StorageScanSummary> StorageScanSummary::decodeHeader(std::string_view bytes) {
    return decode(bytes, false);
}

// Without records it stops after the count, so a cut-off start of a file is enough and the check
// for trailing bytes is not reached.
std::optional<StorageScanSummary> StorageScanSummary::decode(std::string_view bytes, bool withRecords) {
    Bytes in(bytes);
    if (in.take(sizeof magic) != std::string_view(magic, sizeof magic) || in.get(4) != 1) return std::nullopt;
    StorageScanSummary summary;
    using namespace std::chrono;
    auto date = [](std::uint64_t value) -> std::optional<system_clock::time_point> {
        // 2^43 milliseconds are about 278 years, within the roughly 292 that 64-bit nanoseconds
        // reach. The test must precede the conversion, which could overflow.
        const auto ms = static_cast<std::int64_t>(value);
        // Dates the clock can hold (nanoseconds in 64 bits).
        if (ms < -(std::int64_t{1} << 43) || ms > (std::int64_t{1} << 43)) return std::nullopt;
        return system_clock::time_point(duration_cast<system_clock::duration>(std::chrono::milliseconds(ms)));
    };
    auto started = date(in.get(8));
    auto finished = date(in.get(8));
    const std::uint64_t state = in.get(1);
    const std::uint64_t files = in.get(1);
    summary.folderDepth_ = static_cast<std::uint16_t>(in.get(2));
    summary.maxEntries_ = static_cast<std::int64_t>(in.get(8));
    summary.maxDepth_ = static_cast<std::int64_t>(in.get(8));
    const std::uint64_t duration = in.get(8);
    std::memcpy(&summary.maxDuration_, &duration, sizeof duration);
    const std::uint64_t rootLength = in.get(4);
    // One test of ok() covers the whole run of reads above. The state is range-checked before its
    // cast to the enum, and the length before that many bytes are taken.
    if (!in.ok() || !started || !finished || state > 3 || files > 1 || rootLength == 0 || rootLength > 4096)
        return std::nullopt;
    summary.started_ = *started;
    summary.finished_ = *finished;
    summary.state_ = static_cast<StorageScanState>(state);
    summary.includesFiles_ = files == 1;
    summary.rootPath_ = std::string(in.take(static_cast<std::size_t>(rootLength)));
    if (!in.ok() || summary.rootPath_.find('\0') != std::string::npos) return std::nullopt;
    const std::uint64_t count = in.get(4);
    if (!in.ok() || count == 0 || count > maxRecords) return std::nullopt;
    if (!withRecords) return summary;

    // The count is merely a claim, so the reservation is also bounded by what the input could
    // hold: 320 bytes claiming a million records reserve 10.
    summary.records_.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(count, bytes.size() / recordBytes)));
    for (std::uint64_t i = 0; i < count; ++i) {
        Record record;
        record.parent = static_cast<std::uint32_t>(in.get(4));
        const std::uint64_t kind = in.get(1);
        const std::uint64_t complete = in.get(1);
        record.nameLength = static_cast<std::uint16_t>(in.get(2));
        record.logical = in.get(8);
        record.allocated = in.get(8);
        record.items = in.get(8);
        const std::string_view name = in.take(record.nameLength);
        if (!in.ok() || kind > static_cast<std::uint64_t>(StorageKind::unavailable) || complete > 1)
            return std::nullopt;
        record.kind = static_cast<StorageKind>(kind);
        record.complete = complete == 1;
        if (i == 0) {
            // The first record must be the root: a folder with no parent and an empty name, since
            // its path is in the header.
            if (record.parent != noParent || !isFolder(record.kind) || !name.empty()) return std::nullopt;
        } else {
            // A parent is an earlier folder; a name is one a file can have.
            if (record.parent >= i || !isFolder(summary.records_[record.parent].kind)) return std::nullopt;
            if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
                name.find('\0') != std::string_view::npos)
                return std::nullopt;
            const std::uint16_t parentDepth = summary.records_[record.parent].depth;
            // One level more would give 0xFFFF, the value reserved for a depth without limit.
            if (parentDepth == everyDepth - 1) return std::nullopt;
            record.depth = static_cast<std::uint16_t>(parentDepth + 1);
        }
        record.nameOffset = static_cast<std::uint32_t>(summary.names_.size());
        summary.names_.append(name);
        summary.records_.push_back(record);
    }
    // The records must end exactly where the bytes do; anything left over refuses the whole
    // summary.
    if (!in.atEnd()) return std::nullopt;
    return summary;
}

} // namespace quarno
