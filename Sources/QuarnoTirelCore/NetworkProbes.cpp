/*
 * Filters the platform's raw interface data into two plain results: byte counters keyed by
 * interface name, and addresses for a chosen set of names. The functions keep nothing between
 * calls and do not call each other.
 */
#include "QuarnoTirelCore/NetworkProbes.h"

#include <algorithm>

namespace quarno::NetworkProbes {

std::map<std::string, NetworkCounters> networkCounters(TirelPlatform& platform) {
    std::map<std::string, NetworkCounters> counters;
    for (const auto& interface : platform.interfaceStatistics())
        if (interface.up && !interface.loopback && interface.physical)
            counters[interface.name] = NetworkCounters{interface.received, interface.sent};
    return counters;
}

std::vector<NetworkAddress> networkAddresses(TirelPlatform& platform, const std::set<std::string>& interfaces) {
    std::vector<NetworkAddress> result;
    const auto entries = platform.interfaceAddresses();
    if (!entries) return result;
    std::set<std::string> ids;
    for (const auto& entry : *entries) {
        // Entries without a numeric host are dropped here, which is what makes the dereference
        // below valid.
        if (!interfaces.contains(entry.interface) || entry.family == AddressFamily::other || !entry.numericHost)
            continue;
        NetworkAddress address{entry.interface, entry.family == AddressFamily::ipv4 ? "IPv4" : "IPv6",
                               *entry.numericHost};
        // The id alone decides what counts as a repeat: the first entry with an id is kept, later
        // ones are ignored.
        if (ids.insert(address.id()).second) result.push_back(std::move(address));
    }
    std::stable_sort(result.begin(), result.end(), [](const auto& a, const auto& b) { return a.id() < b.id(); });
    return result;
}

} // namespace quarno::NetworkProbes
