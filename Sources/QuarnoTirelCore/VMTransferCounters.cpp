/*
 * Turns two readings of growing page counters into byte rates, giving all four or none.
 */
#include "QuarnoTirelCore/VMTransferCounters.h"

#include "QuarnoTirelCore/ValidInterval.h"

namespace quarno {

std::optional<VMTransferRates> VMTransferCounters::rates(const VMTransferCounters& since,
                                                         std::optional<double> elapsed) const {
    if (pageSize == 0 || pageSize != since.pageSize || !isValidInterval(elapsed)) return std::nullopt;
    // A smaller counter would wrap the unsigned subtraction below into a huge rate.
    if (pageIn < since.pageIn || pageOut < since.pageOut || swapIn < since.swapIn || swapOut < since.swapOut)
        return std::nullopt;
    const double seconds = *elapsed;
    const double bytesPerPage = static_cast<double>(pageSize);
    auto rate = [&](std::uint64_t now, std::uint64_t before) {
        // Subtracting before converting keeps large counters exact: 300 more pages of 4096 bytes
        // in 2 seconds give 614400.
        return static_cast<double>(now - before) / seconds * bytesPerPage;
    };
    return VMTransferRates{rate(pageIn, since.pageIn), rate(pageOut, since.pageOut), rate(swapIn, since.swapIn),
                           rate(swapOut, since.swapOut)};
}

} // namespace quarno
