#pragma once

#include "QuarnoTirelCore/NetworkAddress.h"
#include "QuarnoTirelCore/NetworkCounters.h"
#include "QuarnoTirelCore/Platform/TirelPlatform.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace quarno::NetworkProbes {

// Byte counters of the counted interfaces: up, not loopback, backed by a device. A later
// entry for the same name replaces an earlier one. Empty when unreadable.
std::map<std::string, NetworkCounters> networkCounters(TirelPlatform& platform);

// The numeric IPv4 and IPv6 addresses of `interfaces`, without repeats, ascending by id.
std::vector<NetworkAddress> networkAddresses(TirelPlatform& platform, const std::set<std::string>& interfaces);

} // namespace quarno::NetworkProbes
