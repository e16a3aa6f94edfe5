/*
 * Picks single values out of generic-netlink replies. Each reader unpacks the attributes after the
 * generic header, opens a nested set where the value lies deeper, and looks the value up by type.
 * A reply of the wrong shape gives nothing, whereas a station or survey with some values missing
 * is still returned with those fields empty.
 */
#include "QuarnoTirelCore/Platform/Linux/Nl80211Parser.h"

#include <linux/genetlink.h>
#include <linux/nl80211.h>

namespace quarno::Nl80211Parser {
namespace {

using NetlinkMessages::Attribute;

std::optional<std::vector<Attribute>> topLevel(const NetlinkMessages::Message& message) {
    // Types below this are netlink's own control messages, which carry no generic header.
    if (message.type < NLMSG_MIN_TYPE) return std::nullopt;
    return NetlinkMessages::attributes(message.payload, GENL_HDRLEN);
}

std::optional<std::vector<Attribute>> nested(const std::vector<Attribute>& attributes, std::uint16_t type) {
    const auto* attribute = NetlinkMessages::find(attributes, type);
    if (!attribute) return std::nullopt;
    return NetlinkMessages::attributes(attribute->value);
}

// The kernel sends dBm as a signed value in one byte: 200 becomes -56.
std::optional<int> signedByte(const Attribute* attribute) {
    const auto value = NetlinkMessages::u8(attribute);
    if (!value) return std::nullopt;
    return static_cast<int>(static_cast<std::int8_t>(*value));
}

} // namespace

std::optional<std::uint16_t> familyId(const NetlinkMessages::Message& message) {
    if (message.type != GENL_ID_CTRL) return std::nullopt;
    const auto attributes = topLevel(message);
    if (!attributes) return std::nullopt;
    return NetlinkMessages::u16(NetlinkMessages::find(*attributes, CTRL_ATTR_FAMILY_ID));
}

std::optional<std::uint32_t> interfaceFrequency(const NetlinkMessages::Message& message) {
    const auto attributes = topLevel(message);
    if (!attributes) return std::nullopt;
    return NetlinkMessages::u32(NetlinkMessages::find(*attributes, NL80211_ATTR_WIPHY_FREQ));
}

std::optional<Station> station(const NetlinkMessages::Message& message) {
    const auto attributes = topLevel(message);
    if (!attributes) return std::nullopt;
    const auto info = nested(*attributes, NL80211_ATTR_STA_INFO);
    if (!info) return std::nullopt;
    Station result;
    result.signal = signedByte(NetlinkMessages::find(*info, NL80211_STA_INFO_SIGNAL));
    if (const auto rate = nested(*info, NL80211_STA_INFO_TX_BITRATE)) {
        // Rates come in units of 100 kbit/s, so 8667 is 866.7 Mbit/s. The 32-bit form goes first
        // because 16 bits end at 6553.5 Mbit/s.
        if (const auto wide = NetlinkMessages::u32(NetlinkMessages::find(*rate, NL80211_RATE_INFO_BITRATE32)))
            result.transmitMbps = *wide / 10.0;
        else if (const auto narrow = NetlinkMessages::u16(NetlinkMessages::find(*rate, NL80211_RATE_INFO_BITRATE)))
            result.transmitMbps = *narrow / 10.0;
    }
    return result;
}

std::optional<Survey> survey(const NetlinkMessages::Message& message) {
    const auto attributes = topLevel(message);
    if (!attributes) return std::nullopt;
    const auto info = nested(*attributes, NL80211_ATTR_SURVEY_INFO);
    if (!info) return std::nullopt;
    Survey result;
    result.frequency = NetlinkMessages::u32(NetlinkMessages::find(*info, NL80211_SURVEY_INFO_FREQUENCY));
    result.noise = signedByte(NetlinkMessages::find(*info, NL80211_SURVEY_INFO_NOISE));
    // A flag attribute has no value; being there is what counts.
    result.inUse = NetlinkMessages::find(*info, NL80211_SURVEY_INFO_IN_USE) != nullptr;
    return result;
}

// The ranges do not overlap. Division rounds down, so a frequency between channel centres gives
// the lower channel. Examples: 2437 gives 6, 5180 gives 36, 5955 gives 1 and 58320 gives 1.
std::optional<int> channel(std::uint32_t frequency) {
    // Channel 14 lies off the 5 MHz grid; the formula below would give 15.
    if (frequency == 2484) return 14;
    if (frequency >= 2412 && frequency <= 2472) return static_cast<int>((frequency - 2407) / 5);
    // Channel 2 of the 6 GHz band lies below the band's other channels and outside their formula.
    if (frequency == 5935) return 2;
    if (frequency >= 5955 && frequency <= 7115) return static_cast<int>((frequency - 5950) / 5);
    if (frequency >= 5160 && frequency <= 5885) return static_cast<int>((frequency - 5000) / 5);
    if (frequency >= 58320 && frequency <= 70200) return static_cast<int>((frequency - 56160) / 2160);
    return std::nullopt;
}

} // namespace quarno::Nl80211Parser
