#pragma once

#include "QuarnoStorageCore/StorageExportMetadata.h"
#include "QuarnoStorageCore/StorageInventory.h"
#include "QuarnoStorageCore/StorageProgress.h"
#include "QuarnoStorageCore/StorageScanOptions.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quarno {

class Clock;
class StorageCancellation;

// Why an export file could not be read, and where: one answer per file.
struct StorageExportError {
    enum class Reason {
        unreadable, // the file could not be read
        notExport,  // not the export format at all
        version,    // a major version other than 1
        truncated,  // the file ends too early
        malformed,  // the JSON is broken or has the wrong shape
        badName,    // an empty name, one with "/" or NUL, "." or "..", or one too long
        badNumber,  // negative, fractional or beyond 64 bits where a count belongs
        tooDeep,    // nested deeper than any file system allows
    };
    Reason reason = Reason::malformed;
    std::uint64_t offset = 0; // bytes from the start of the file to the fault
    int error = 0;            // errno, for `unreadable`

    // One English sentence with the position, for logs and test messages; the app says it in
    // its own words from `reason`, `offset` and `error`.
    std::string description() const;
};

// Reads a scan exported in ncdu's JSON format (by ncdu, gdu or us) into an inventory,
// as untrusted input: one pass over the bytes, never the whole document in memory,
// within the entry and depth limits of a scan (beyond them the inventory is `limited`
// or has `depthLimit` issues, as a walk would). Names are kept as the bytes they
// decode to. The inventory is marked imported: its paths are another machine's and are
// never looked up. Folders' own sizes are not counted, as in our scans; hard links
// (`hlnkc` or `nlink` above 1, with `ino`) are counted once per (`dev`, `ino`).
class StorageExportReader {
public:
    // Fills up to `capacity` bytes; returns how many, 0 at the end, −1 on a read error
    // (with errno set).
    using Source = std::function<std::ptrdiff_t(char* buffer, std::size_t capacity)>;

    struct Result {
        std::shared_ptr<const StorageInventory> inventory; // none when `error` is set
        StorageExportMetadata metadata;
        std::optional<StorageExportError> error;
    };

    // Called on the reading thread every few thousand items, as a walk reports progress.
    using Progress = std::function<void(const StorageProgress&)>;

    // Cancelling stops at the next check with a `cancelled` inventory; `clock` (monotonic
    // seconds) decides the time limit.
    static Result read(const Source& source, const StorageScanOptions& options,
                       const StorageCancellation* cancellation = nullptr, const Clock* clock = nullptr,
                       const Progress& progress = {});
    static Result read(std::string_view bytes, const StorageScanOptions& options);
    // Reads the file the user chose.
    static Result readFile(const std::string& path, const StorageScanOptions& options,
                           const StorageCancellation* cancellation = nullptr, const Progress& progress = {});

    // Nesting beyond this is refused even inside folders below the depth limit.
    static constexpr std::size_t maxNesting = 65'536;
    static constexpr std::size_t maxNameLength = 4096;
};

} // namespace quarno
