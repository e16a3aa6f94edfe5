/*
 * Decodes the input as a scan summary, checks the tree its records form and requires that encoding
 * it gives back the very same bytes.
 */
#include "FuzzRule.h"

#include "QuarnoStorageCore/StorageScanSummary.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quarno;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto header = StorageScanSummary::decodeHeader(bytes);
    const auto summary = StorageScanSummary::decode(bytes);
    if (!summary) return 0;
    // Whenever the full decode succeeds, the header decode must succeed too and name the same
    // root.
    FUZZ_RULE(header && header->rootPath() == summary->rootPath());
    FUZZ_RULE(!summary->records().empty() && summary->records().size() <= StorageScanSummary::maxRecords);
    for (std::size_t i = 1; i < summary->records().size(); ++i) {
        const auto& record = summary->records()[i];
        // A parent comes before its child, so its index is valid: a record whose parent has depth
        // 2 must have depth 3.
        FUZZ_RULE(record.parent < i && record.depth == summary->records()[record.parent].depth + 1);
        FUZZ_RULE(summary->name(record).find('/') == std::string_view::npos);
    }
    // What it writes is what it read.
    FUZZ_RULE(summary->encoded() == bytes);
    return 0;
}
