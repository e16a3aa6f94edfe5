/*
 * Converts the used memory and swap byte counts to floating point for the charts; an absent
 * reading stays absent instead of becoming zero.
 */
#include "QuarnoTirelCore/TirelSnapshot.h"

namespace quarno {

namespace {
std::optional<double> asDouble(std::optional<std::uint64_t> bytes) {
    if (!bytes) return std::nullopt;
    return static_cast<double>(*bytes);
}
} // namespace

std::optional<double> TirelSnapshot::memoryUsedChartValue() const { return asDouble(memoryUsed); }

std::optional<double> TirelSnapshot::swapUsedChartValue() const { return asDouble(swapUsed); }

} // namespace quarno
