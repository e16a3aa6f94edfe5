/*
 * Turns readings outside a metric's valid range into absent values rather than clamping them.
 */
#include "QuarnoTirelCore/RegistryMetric.h"

#include "QuarnoFoundation/NumericCast.h"

#include <cmath>

namespace quarno::RegistryMetric {

std::optional<double> percentage(std::optional<double> value) {
    if (!value || !std::isfinite(*value) || *value < 0.0 || *value > 100.0) return std::nullopt;
    return value;
}

std::optional<std::int64_t> cycleCount(std::optional<double> value) {
    // NaN never equals itself, so the truncation test refuses it along with fractions such as 2.5.
    if (!value || *value < 0.0 || std::trunc(*value) != *value) return std::nullopt;
    return checkedInt64(*value);
}

} // namespace quarno::RegistryMetric
