#pragma once

#include "QuarnoTirelCore/NetworkCounters.h"

#include <cstdint>
#include <map>
#include <string>

namespace quarno {

// Bytes moved since creation, counted only between two successive readings of the same
// interface. The totals saturate at the largest value instead of wrapping.
class NetworkTransferTotals {
public:
    std::uint64_t received = 0;
    std::uint64_t sent = 0;

    void observe(const std::map<std::string, NetworkCounters>& counters);

private:
    std::map<std::string, NetworkCounters> previous_;
};

} // namespace quarno
