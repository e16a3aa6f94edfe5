/*
 * Compares two per-interface readings and sums the rates, so growths of 1000 and 500 received
 * bytes over 2 seconds give 750.
 */
#include "QuarnoTirelCore/NetworkDelta.h"

#include "QuarnoTirelCore/ValidInterval.h"

#include <algorithm>

namespace quarno::NetworkDelta {

std::optional<Rates> rates(const std::map<std::string, NetworkCounters>& current,
                           const std::map<std::string, NetworkCounters>& previous, std::optional<double> elapsed) {
    if (!elapsed || current.empty()) return std::nullopt;
    // Maps iterate in key order, so equal sets match pairwise. Sizes are compared first because
    // this form of std::equal assumes the second range is long enough.
    const bool sameNames = current.size() == previous.size() &&
                           std::equal(current.begin(), current.end(), previous.begin(),
                                      [](const auto& a, const auto& b) { return a.first == b.first; });
    if (!sameNames || !isValidInterval(elapsed)) return std::nullopt;
    Rates total;
    for (const auto& [name, now] : current) {
        // The name check above guarantees that at() finds the entry.
        const NetworkCounters& before = previous.at(name);
        // One decrease discards the whole total, not just that interface's part.
        if (now.received < before.received || now.sent < before.sent) return std::nullopt;
        total.received += static_cast<double>(now.received - before.received) / *elapsed;
        total.sent += static_cast<double>(now.sent - before.sent) / *elapsed;
    }
    return total;
}

} // namespace quarno::NetworkDelta
