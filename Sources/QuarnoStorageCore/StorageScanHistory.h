#pragma once

#include "QuarnoStorageCore/StorageScanSummary.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quarno {

// The summaries of earlier scans, kept in one folder of our own (by default
// $XDG_STATE_HOME/quarno-tirel/scans), the newest few per scanned folder. File names
// are made here from a hash of the folder's path and the scan's finish time; nothing
// read from a file ever names another.
class StorageScanHistory {
public:
    static constexpr std::size_t keptPerFolder = 10;
    static constexpr std::size_t maxFileBytes = 64u << 20;

    struct Entry {
        std::string file; // in the history's folder
        std::chrono::system_clock::time_point finished;
        StorageScanState state = StorageScanState::complete;
    };

    explicit StorageScanHistory(std::string folder = defaultFolder());
    static std::string defaultFolder();
    const std::string& folder() const { return folder_; }

    // Keeps the summary and drops the oldest beyond `keptPerFolder` for its folder;
    // false when it could not be written.
    bool save(const StorageScanSummary& summary) const;
    // The kept scans of this folder, newest first.
    std::vector<Entry> list(const std::string& rootPath) const;
    // A kept scan of this folder; none when it is gone, damaged or of another folder.
    std::shared_ptr<const StorageScanSummary> load(const Entry& entry, const std::string& rootPath) const;

private:
    std::optional<std::string> read(const std::string& file, std::size_t limit) const;

    std::string folder_;
};

} // namespace quarno
