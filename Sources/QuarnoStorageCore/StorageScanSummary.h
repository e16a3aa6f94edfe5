#pragma once

#include "QuarnoStorageCore/StorageInventory.h"
#include "QuarnoStorageCore/StorageScanOptions.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarno {

// What is kept of a finished scan to compare later scans with: its folders level by
// level while they fit a byte budget, and its files as well when all of them fit, each
// with its sizes, how many items it holds and whether it is complete; and the scan's
// times, state and limits. Records are in the inventory's pre-order, the root first.
class StorageScanSummary {
public:
    struct Record {
        std::uint32_t parent = noParent;
        std::uint16_t depth = 0; // 0 for the root's entries' parent, the root
        StorageKind kind = StorageKind::directory;
        bool complete = true;
        std::uint64_t logical = 0;
        std::uint64_t allocated = 0;
        std::uint64_t items = 0; // nodes below it
        std::uint32_t nameOffset = 0;
        std::uint16_t nameLength = 0;
    };
    static constexpr std::uint32_t noParent = 0xFFFFFFFFu;
    static constexpr std::size_t defaultBudget = 4'000'000;
    static constexpr std::size_t maxRecords = 1'000'000;

    // Keeps what fits in `budget` bytes of its encoding.
    static StorageScanSummary of(const StorageInventory& inventory, const StorageScanOptions& limits,
                                 std::size_t budget = defaultBudget);

    const std::string& rootPath() const { return rootPath_; }
    std::chrono::system_clock::time_point started() const { return started_; }
    std::chrono::system_clock::time_point finished() const { return finished_; }
    StorageScanState state() const { return state_; }
    std::int64_t maxEntries() const { return maxEntries_; }
    std::int64_t maxDepth() const { return maxDepth_; }
    double maxDuration() const { return maxDuration_; }
    // The folders whose items are all kept: those above this depth. Files are kept only
    // when `includesFiles`.
    std::uint16_t folderDepth() const { return folderDepth_; }
    bool includesFiles() const { return includesFiles_; }
    // True when the scan stopped early or could not read everything.
    bool hitLimits() const { return state_ != StorageScanState::complete; }

    const std::vector<Record>& records() const { return records_; }
    std::string_view name(const Record& record) const { return {names_.data() + record.nameOffset, record.nameLength}; }
    // Whether the items of this record are kept (so an item missing there is new or gone).
    bool keepsItemsOf(const Record& record, StorageKind itemKind) const;

    // The kept bytes, and the summary they decode to; none for anything else.
    std::string encoded() const;
    static std::optional<StorageScanSummary> decode(std::string_view bytes);
    // The header alone (no records), for listing kept scans cheaply.
    static std::optional<StorageScanSummary> decodeHeader(std::string_view bytes);

private:
    static std::optional<StorageScanSummary> decode(std::string_view bytes, bool records);

    std::string rootPath_;
    std::chrono::system_clock::time_point started_;
    std::chrono::system_clock::time_point finished_;
    StorageScanState state_ = StorageScanState::complete;
    std::int64_t maxEntries_ = 0;
    std::int64_t maxDepth_ = 0;
    double maxDuration_ = 0;
    std::uint16_t folderDepth_ = 0;
    bool includesFiles_ = false;
    std::vector<Record> records_;
    std::string names_;
};

} // namespace quarno
