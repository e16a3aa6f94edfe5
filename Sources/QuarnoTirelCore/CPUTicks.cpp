/*
 * Divides busy growth by total growth, so busy +25 and idle +75 give 25.0; decreases are rejected
 * before subtracting.
 */
#include "QuarnoTirelCore/CPUTicks.h"

namespace quarno {

std::optional<double> CPUTicks::utilization(const CPUTicks& since) const {
    if (busy < since.busy || idle < since.idle) return std::nullopt;
    const double busyDelta = static_cast<double>(busy - since.busy);
    const double total = busyDelta + static_cast<double>(idle - since.idle);
    if (total <= 0) return std::nullopt;
    return busyDelta * 100.0 / total;
}

} // namespace quarno
