#pragma once

#include "QuarnoTirelCore/Platform/Linux/NetlinkMessages.h"

#include <cstdint>
#include <optional>

// Replies of the generic-netlink controller and of nl80211, each a netlink message
// whose payload starts with the 4-byte generic-netlink header.
namespace quarno::Nl80211Parser {

// CTRL_ATTR_FAMILY_ID of a controller reply.
std::optional<std::uint16_t> familyId(const NetlinkMessages::Message& message);

// NL80211_ATTR_WIPHY_FREQ (MHz) of an interface reply.
std::optional<std::uint32_t> interfaceFrequency(const NetlinkMessages::Message& message);

struct Station {
    std::optional<int> signal; // dBm
    std::optional<double> transmitMbps;
};
std::optional<Station> station(const NetlinkMessages::Message& message);

struct Survey {
    std::optional<std::uint32_t> frequency;
    std::optional<int> noise; // dBm
    bool inUse = false;
};
std::optional<Survey> survey(const NetlinkMessages::Message& message);

// The channel number of a frequency in MHz (2.4, 5, 6 and 60 GHz bands).
std::optional<int> channel(std::uint32_t frequency);

} // namespace quarno::Nl80211Parser
