#include "QuarnoTirelCore/Platform/Linux/RouteLinkParser.h"

#include <linux/if_link.h>
#include <linux/rtnetlink.h>
#include <cstring>

namespace quarno::RouteLinkParser {

std::optional<Link> parse(const NetlinkMessages::Message& message) {
    if (message.type != RTM_NEWLINK || message.payload.size() < sizeof(ifinfomsg)) return std::nullopt;
    ifinfomsg info;
    std::memcpy(&info, message.payload.data(), sizeof info);
    const auto attributes = NetlinkMessages::attributes(message.payload, sizeof(ifinfomsg));
    if (!attributes) return std::nullopt;
    const auto name = NetlinkMessages::string(NetlinkMessages::find(*attributes, IFLA_IFNAME));
    const auto* stats = NetlinkMessages::find(*attributes, IFLA_STATS64);
    // rx_packets, tx_packets, rx_bytes, tx_bytes lead the statistics; later kernels append fields.
    if (!name || name->empty() || !stats || stats->value.size() < 4 * sizeof(std::uint64_t)) return std::nullopt;
    Link link;
    link.index = info.ifi_index;
    link.flags = info.ifi_flags;
    link.name = std::string(*name);
    std::memcpy(&link.received, stats->value.data() + 2 * sizeof(std::uint64_t), sizeof(std::uint64_t));
    std::memcpy(&link.sent, stats->value.data() + 3 * sizeof(std::uint64_t), sizeof(std::uint64_t));
    return link;
}

} // namespace quarno::RouteLinkParser
