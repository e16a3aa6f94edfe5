/*
 * Reads the input as a storage export, checks the resulting tree, writes it out again and reads
 * that text back. A failed read must carry an error and no inventory; a good one must give a tree
 * whose names, parents and metadata survive the round trip. Both reads use the same options, so
 * they work under the same limits.
 */
#include "FuzzRule.h"

#include "QuarnoStorageCore/StorageExportReader.h"
#include "QuarnoStorageCore/StorageExportWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quarno;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const StorageScanOptions options(2'000, 16, 900.0);
    StorageExportReader::Result result = StorageExportReader::read(bytes, options);
    if (result.error) {
        FUZZ_RULE(!result.inventory);
        // An offset equal to the size is allowed: the error may lie at the very end of the input.
        FUZZ_RULE(result.error->offset <= size);
        return 0;
    }
    const StorageInventory& inventory = *result.inventory;
    FUZZ_RULE(inventory.isImported());
    FUZZ_RULE(inventory.nodeCount() >= 1 && inventory.nodeCount() <= options.maxEntries());
    // The kept issues may be fewer than the counted ones: with 1000 counted, at most 256 are kept.
    FUZZ_RULE(static_cast<std::int64_t>(inventory.issues().size()) <=
              std::min<std::int64_t>(inventory.issueCount(), 256));
    // Node 0 is the root, which has no parent to check; its location is compared through url(0)
    // below.
    for (std::int64_t id = 1; id < inventory.nodeCount(); ++id) {
        const std::string_view name = inventory.name(id);
        FUZZ_RULE(!name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
                  name.find('\0') == std::string_view::npos);
        // A parent always has a smaller id than its child, so a walk upwards cannot loop and ends
        // at node 0.
        FUZZ_RULE(*inventory.parentID(id) < id);
    }

    // What we write of it reads back as the same names in the same places.
    std::string written;
    FUZZ_RULE(StorageExportWriter::write(inventory, result.metadata, [&](std::string_view piece) {
        written.append(piece);
        return true;
    }));
    StorageExportReader::Result again = StorageExportReader::read(written, options);
    FUZZ_RULE(!again.error && again.inventory);
    FUZZ_RULE(again.metadata.host == result.metadata.host && again.metadata.timestamp == result.metadata.timestamp);
    FUZZ_RULE(again.inventory->nodeCount() == inventory.nodeCount());
    FUZZ_RULE(again.inventory->url(0) == inventory.url(0));
    for (std::int64_t id = 1; id < inventory.nodeCount(); ++id) {
        FUZZ_RULE(again.inventory->name(id) == inventory.name(id));
        FUZZ_RULE(again.inventory->parentID(id) == inventory.parentID(id));
    }
    return 0;
}
