#pragma once

#include "QuarnoTirelCore/Platform/Linux/NetlinkMessages.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quarno::RouteLinkParser {

struct Link {
    std::int32_t index = 0;
    std::uint32_t flags = 0; // IFF_*
    std::string name;
    std::uint64_t received = 0;
    std::uint64_t sent = 0;
};

// One RTM_NEWLINK message of a link dump; absent for other messages and for links
// without a name or 64-bit statistics.
std::optional<Link> parse(const NetlinkMessages::Message& message);

struct LinkCounters {
    std::int32_t index = 0;
    std::uint64_t received = 0;
    std::uint64_t sent = 0;
};

// One RTM_NEWSTATS message of a statistics dump asked for IFLA_STATS_LINK_64; absent for
// other messages and for links without those statistics.
std::optional<LinkCounters> parseCounters(const NetlinkMessages::Message& message);

} // namespace quarno::RouteLinkParser
