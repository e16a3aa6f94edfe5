#pragma once

#include "QuarnoStorageCore/StorageExportMetadata.h"
#include "QuarnoStorageCore/StorageInventory.h"

#include <functional>
#include <string>
#include <string_view>

namespace quarno {

// Writes an inventory in the JSON export format that ncdu and gdu read (`ncdu -f`,
// `gdu -f`), version 1.2: `[1, 2, {metadata}, [root, …]]`, folders as arrays whose first
// element describes them, everything else as objects. Folders carry no size of their
// own, as in our scans, so the totals those programs show are ours. Hard links carry
// `ino`, `hlnkc` and `nlink` so that each is counted once; items on other volumes are
// `excluded`, items the scan could not finish have `read_error`. Names are written as
// the bytes they are (JSON-escaped where needed), as ncdu does.
class StorageExportWriter {
public:
    // Takes the output in pieces; false stops the writing.
    using Sink = std::function<bool(std::string_view bytes)>;

    static constexpr int majorVersion = 1;
    static constexpr int minorVersion = 2;

    // False when the sink refused a piece.
    static bool write(const StorageInventory& inventory, const StorageExportMetadata& metadata, const Sink& sink);
    // Into a new file at `path` (replaced only once complete); false, with errno set,
    // when it could not be written.
    static bool writeFile(const StorageInventory& inventory, const StorageExportMetadata& metadata,
                          const std::string& path);
};

} // namespace quarno
