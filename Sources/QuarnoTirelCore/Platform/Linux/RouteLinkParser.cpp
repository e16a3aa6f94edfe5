/*
 * Turns single rtnetlink messages into link records or bare byte counters. parse takes RTM_NEWLINK
 * and parseCounters takes RTM_NEWSTATS; both check type and length before copying the fixed
 * header, then look up the 64-bit statistics among the attributes behind it. A missing or short
 * piece gives an absent result, not a partly filled one.
 */
#include "QuarnoTirelCore/Platform/Linux/RouteLinkParser.h"

#include <linux/if_link.h>
#include <linux/rtnetlink.h>
#include <cstring>

namespace quarno::RouteLinkParser {

namespace {

// rx_packets, tx_packets, rx_bytes, tx_bytes lead the statistics; later kernels append fields.
constexpr std::size_t leadingCounters = 4 * sizeof(std::uint64_t);

// Uses memcpy because the attribute's bytes need not be aligned for a 64-bit value. `position`
// counts 8-byte fields, so 2 reads bytes 16 to 23, the received bytes. The caller checks the
// length first.
std::uint64_t counter(std::string_view statistics, std::size_t position) {
    std::uint64_t value = 0;
    std::memcpy(&value, statistics.data() + position * sizeof value, sizeof value);
    return value;
}

} // namespace

std::optional<Link> parse(const NetlinkMessages::Message& message) {
    if (message.type != RTM_NEWLINK || message.payload.size() < sizeof(ifinfomsg)) return std::nullopt;
    ifinfomsg info;
    std::memcpy(&info, message.payload.data(), sizeof info);
    const auto attributes = NetlinkMessages::attributes(message.payload, sizeof(ifinfomsg));
    if (!attributes) return std::nullopt;
    const auto name = NetlinkMessages::string(NetlinkMessages::find(*attributes, IFLA_IFNAME));
    const auto* stats = NetlinkMessages::find(*attributes, IFLA_STATS64);
    // The statistics need at least 32 bytes, as position 3 reads up to byte 31.
    if (!name || name->empty() || !stats || stats->value.size() < leadingCounters) return std::nullopt;
    Link link;
    link.index = info.ifi_index;
    link.flags = info.ifi_flags;
    link.name = std::string(*name);
    link.received = counter(stats->value, 2);
    link.sent = counter(stats->value, 3);
    return link;
}

std::optional<LinkCounters> parseCounters(const NetlinkMessages::Message& message) {
    if (message.type != RTM_NEWSTATS || message.payload.size() < sizeof(if_stats_msg)) return std::nullopt;
    if_stats_msg header;
    std::memcpy(&header, message.payload.data(), sizeof header);
    const auto attributes = NetlinkMessages::attributes(message.payload, sizeof(if_stats_msg));
    if (!attributes) return std::nullopt;
    const auto* stats = NetlinkMessages::find(*attributes, IFLA_STATS_LINK_64);
    if (!stats || stats->value.size() < leadingCounters) return std::nullopt;
    return LinkCounters{static_cast<std::int32_t>(header.ifindex), counter(stats->value, 2), counter(stats->value, 3)};
}

} // namespace quarno::RouteLinkParser
