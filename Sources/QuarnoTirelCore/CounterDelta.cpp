/*
 * Divides a counter's growth by the elapsed time, testing for a decrease first because the
 * unsigned subtraction would wrap.
 */
#include "QuarnoTirelCore/CounterDelta.h"

#include "QuarnoTirelCore/ValidInterval.h"

namespace quarno::CounterDelta {

std::optional<double> rate(std::uint64_t current, std::uint64_t previous, double elapsed) {
    if (!isValidInterval(elapsed) || current < previous) return std::nullopt;
    return static_cast<double>(current - previous) / elapsed;
}

} // namespace quarno::CounterDelta
