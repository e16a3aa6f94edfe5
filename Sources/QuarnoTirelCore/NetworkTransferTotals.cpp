/*
 * Adds up how far each interface's counters rose from one observe call to the next.
 */
#include "QuarnoTirelCore/NetworkTransferTotals.h"

#include "QuarnoFoundation/NumericCast.h"

namespace quarno {

void NetworkTransferTotals::observe(const std::map<std::string, NetworkCounters>& counters) {
    for (const auto& [name, now] : counters) {
        auto before = previous_.find(name);
        if (before == previous_.end()) continue;
        // A counter that fell adds nothing, which also keeps the unsigned subtraction from
        // wrapping. Each direction is judged separately.
        if (now.received >= before->second.received)
            received = saturatingAdd(received, now.received - before->second.received);
        if (now.sent >= before->second.sent) sent = saturatingAdd(sent, now.sent - before->second.sent);
    }
    // Replaced whole: an interface absent from one reading starts from a new baseline.
    previous_ = counters;
}

} // namespace quarno
