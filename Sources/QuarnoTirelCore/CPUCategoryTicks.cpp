/*
 * Turns two cumulative tick readings into shares of the ticks between them, with the per-processor
 * form running the host calculation on each pair.
 */
#include "QuarnoTirelCore/CPUCategoryTicks.h"

namespace quarno {

std::optional<CPUCategoryTicks::Percentages> CPUCategoryTicks::percentages(const CPUCategoryTicks& since) const {
    // Tested before the unsigned subtractions, which would wrap to a huge delta.
    if (user < since.user || system < since.system || idle < since.idle) return std::nullopt;
    const double userDelta = static_cast<double>(user - since.user);
    const double systemDelta = static_cast<double>(system - since.system);
    const double total = userDelta + systemDelta + static_cast<double>(idle - since.idle);
    if (total <= 0) return std::nullopt;
    // User +30, system +10 and idle +60 give 30.0 and 10.0; idle is the remainder.
    return Percentages{userDelta * 100.0 / total, systemDelta * 100.0 / total};
}

std::vector<std::optional<double>> CPUCategoryTicks::perProcessor(const std::vector<CPUCategoryTicks>& current,
                                                                  const std::vector<CPUCategoryTicks>& previous) {
    std::vector<std::optional<double>> shares(current.size());
    // Entries are paired by index, so differing counts leave nothing to compare.
    if (current.size() != previous.size()) return shares;
    for (std::size_t i = 0; i < current.size(); ++i) {
        if (auto p = current[i].percentages(previous[i])) shares[i] = p->user + p->system;
    }
    return shares;
}

} // namespace quarno
