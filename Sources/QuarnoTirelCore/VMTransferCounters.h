#pragma once

#include "QuarnoTirelCore/VMTransferRates.h"

#include <cstdint>
#include <optional>

namespace quarno {

// Cumulative paging and swapping counters of one reading, in pages since boot.
struct VMTransferCounters {
    std::uint64_t pageIn = 0;
    std::uint64_t pageOut = 0;
    std::uint64_t swapIn = 0;
    std::uint64_t swapOut = 0;
    std::uint64_t pageSize = 0; // bytes per page

    // Called on the newer reading. Absent unless the page size is non-zero and unchanged,
    // the interval is valid and no counter went down.
    std::optional<VMTransferRates> rates(const VMTransferCounters& since, std::optional<double> elapsed) const;

    friend bool operator==(const VMTransferCounters&, const VMTransferCounters&) = default;
};

} // namespace quarno
