/*
 * Builds netlink datagrams in memory and checks that the parsers read the good ones and refuse the
 * broken ones, with no socket involved. The builders nest: attributes are joined behind a fixed
 * header, message() puts an nlmsghdr in front and sets the length, and genl() adds a generic
 * netlink header in between. Each datagram goes through NM::split first, and single messages of
 * the result then go to RouteLinkParser, Nl80211Parser or NM::errorCode. Broken input is made
 * either by shortening a string or by overwriting a length field after the message or attribute
 * has been built.
 */
#include "QuarnoTirelCore/Platform/Linux/NetlinkMessages.h"
#include "QuarnoTirelCore/Platform/Linux/Nl80211Parser.h"
#include "QuarnoTirelCore/Platform/Linux/RouteLinkParser.h"

#include <gtest/gtest.h>

#include <linux/genetlink.h>
#include <linux/if_link.h>
#include <linux/nl80211.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <cstring>
#include <limits>

namespace quarno {
namespace {

namespace NM = NetlinkMessages;

// Copies the memory of the value as it stands, so numbers keep the byte order of the host, which
// is what netlink headers and these attributes use. It suits plain structs and integers only; a
// std::string passed here would yield its internals, not its text.
template <typename T>
std::string bytes(const T& value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

// Returns the attribute as a string so that calls can be joined with + or passed as the value of
// an outer attribute. The value is taken as raw bytes, so a caller that wants a terminated name
// has to include the NUL itself.
std::string attribute(std::uint16_t type, std::string_view value) {
    std::string out;
    NM::appendAttribute(out, type, value);
    return out;
}

// A netlink message of `type` whose payload is `payload`, length filled in.
std::string message(std::uint16_t type, std::string_view payload, std::uint32_t sequence = 1) {
    // Zeroed first, so the flags and port id stay 0; the length follows once the payload is in
    // place.
    nlmsghdr header{};
    header.nlmsg_type = type;
    header.nlmsg_seq = sequence;
    std::string out = bytes(header) + std::string(payload);
    // Runs before the padding is added, because the length in a netlink header covers header and
    // payload but not the filler behind them.
    NM::finish(out);
    // The next message of a datagram has to start on a multiple of four. The outer remainder turns
    // a filler of 4 into 0: 18 bytes get 2 more, 20 bytes get none.
    out.append((4 - out.size() % 4) % 4, '\0');
    return out;
}

// The interface index is fixed at 2. A statsSize below the full struct cuts the counters short
// while the attribute and message around them stay well formed, so a refusal can only come from
// the check on the statistics.
std::string linkMessage(std::string_view name, std::uint32_t flags, std::uint64_t rx, std::uint64_t tx,
                        std::size_t statsSize = sizeof(rtnl_link_stats64)) {
    ifinfomsg info{};
    info.ifi_index = 2;
    info.ifi_flags = flags;
    rtnl_link_stats64 stats{};
    stats.rx_bytes = rx;
    stats.tx_bytes = tx;
    const std::string name0 = std::string(name) + '\0';
    // The MTU comes first as an attribute the tests do not read, so the parser has to step over it
    // to reach the name and the counters.
    return message(RTM_NEWLINK, bytes(info) + attribute(IFLA_MTU, bytes(std::uint32_t{1500})) +
                                    attribute(IFLA_IFNAME, name0) +
                                    attribute(IFLA_STATS64, bytes(stats).substr(0, statsSize)));
}

TEST(RouteLinkParser, ReadsNameFlagsAndByteCounters) {
    // Two messages back to back, as in a dump reply. The second is found only if the split steps
    // over the padding of the first.
    const auto datagram =
        linkMessage("eth0", IFF_UP | IFF_RUNNING, 113397898, 207998) + linkMessage("lo", IFF_LOOPBACK | IFF_UP, 5, 6);
    const auto messages = NM::split(datagram);
    ASSERT_TRUE(messages);
    ASSERT_EQ(messages->size(), 2u);
    const auto eth = RouteLinkParser::parse((*messages)[0]);
    ASSERT_TRUE(eth);
    EXPECT_EQ(eth->name, "eth0");
    EXPECT_EQ(eth->index, 2);
    EXPECT_EQ(eth->flags & IFF_UP, static_cast<unsigned>(IFF_UP));
    EXPECT_EQ(eth->received, 113397898u);
    EXPECT_EQ(eth->sent, 207998u);
    EXPECT_EQ(RouteLinkParser::parse((*messages)[1])->name, "lo");
}

TEST(RouteLinkParser, RejectsCutAndMalformedMessages) {
    const auto good = linkMessage("eth0", IFF_UP, 1, 2);
    // A message whose length runs past the datagram, or a header cut short, fails the split.
    EXPECT_FALSE(NM::split(good.substr(0, good.size() - 8)));
    // Six bytes cannot hold the 16 byte header of another message.
    EXPECT_FALSE(NM::split(good + std::string(6, '\0')));
    std::string tooLong = good;
    const std::uint32_t bigger = static_cast<std::uint32_t>(good.size() + 64);
    // The length is the first field of nlmsghdr, so writing at the start of the string replaces
    // it.
    std::memcpy(tooLong.data(), &bigger, sizeof bigger);
    EXPECT_FALSE(NM::split(tooLong));
    std::string tiny = good;
    // A length of 2 is smaller than the header itself; a walk that trusted it would stay inside
    // the same header.
    const std::uint32_t two = 2;
    std::memcpy(tiny.data(), &two, sizeof two);
    EXPECT_FALSE(NM::split(tiny));

    // Gives an empty result both when the split fails and when the parser refuses the message. The
    // cases below keep the outer message intact, so that it is the parser that is tested.
    const auto parsed = [](const std::string& datagram) {
        const auto messages = NM::split(datagram);
        return messages && messages->size() == 1 ? RouteLinkParser::parse((*messages)[0]) : std::nullopt;
    };
    // 24 bytes end just before tx_bytes: the two packet counts and rx_bytes fit, the sent bytes do
    // not.
    EXPECT_FALSE(parsed(linkMessage("eth0", IFF_UP, 1, 2, 24))); // statistics too short
    ifinfomsg info{};
    EXPECT_FALSE(parsed(message(RTM_NEWLINK, bytes(info) + attribute(IFLA_IFNAME, "eth0")))); // no NUL, no stats
    EXPECT_FALSE(parsed(message(RTM_NEWLINK, std::string(8, '\0'))));                         // header cut
    // The payload is a complete ifinfomsg, so only the message type can give this one away.
    EXPECT_FALSE(parsed(message(RTM_NEWADDR, bytes(info))));
    // An attribute claiming more bytes than its message holds.
    std::string broken = bytes(info) + attribute(IFLA_IFNAME, std::string("eth0\0", 5));
    const std::uint16_t huge = 200;
    // The attribute starts right behind ifinfomsg and opens with its own 16 bit length, which now
    // claims 200 bytes.
    std::memcpy(broken.data() + sizeof info, &huge, sizeof huge);
    EXPECT_FALSE(parsed(message(RTM_NEWLINK, broken)));
}

TEST(RouteLinkParser, ReadsTheCountersOfAStatisticsDump) {
    // Takes the attribute type as a parameter so that the same counter bytes can be sent under a
    // type that does not stand for them.
    const auto statsMessage = [](std::uint32_t index, std::uint16_t statsType, std::size_t statsSize) {
        if_stats_msg header{};
        header.ifindex = index;
        // The mask names the 64 bit link counters even in the case that sends another attribute,
        // so the parser has to go by the attribute type and not by the mask.
        header.filter_mask = IFLA_STATS_FILTER_BIT(IFLA_STATS_LINK_64);
        rtnl_link_stats64 stats{};
        stats.rx_bytes = 113397898;
        stats.tx_bytes = 207998;
        return message(RTM_NEWSTATS, bytes(header) + attribute(statsType, bytes(stats).substr(0, statsSize)));
    };
    const auto parsed = [](const std::string& datagram) {
        const auto messages = NM::split(datagram);
        return messages && messages->size() == 1 ? RouteLinkParser::parseCounters((*messages)[0]) : std::nullopt;
    };
    const auto counters = parsed(statsMessage(7, IFLA_STATS_LINK_64, sizeof(rtnl_link_stats64)));
    ASSERT_TRUE(counters);
    EXPECT_EQ(counters->index, 7);
    EXPECT_EQ(counters->received, 113397898u);
    EXPECT_EQ(counters->sent, 207998u);
    EXPECT_FALSE(parsed(statsMessage(7, IFLA_STATS_LINK_64, 24)));                            // statistics too short
    EXPECT_FALSE(parsed(statsMessage(7, IFLA_STATS_LINK_XSTATS, sizeof(rtnl_link_stats64)))); // not the counters
    EXPECT_FALSE(parsed(message(RTM_NEWSTATS, std::string(8, '\0'))));                        // header cut
    EXPECT_FALSE(parsed(linkMessage("eth0", IFF_UP, 1, 2)));                                  // a link dump's message
}

// Generic netlink carries the family in the message type, which is why it goes to message() and
// not into this header. The 1 is the version and the 0 the reserved field.
std::string genl(std::uint16_t family, std::uint8_t command, std::string_view attributes) {
    genlmsghdr header{command, 1, 0};
    return message(family, bytes(header) + std::string(attributes));
}

TEST(Nl80211Parser, FamilyInterfaceStationAndSurvey) {
    // The id of nl80211 is handed out at run time, so it has to be read from the controller's
    // reply. The later messages use the same 28 as their type.
    const std::string familyBytes = genl(GENL_ID_CTRL, CTRL_CMD_NEWFAMILY,
                                         attribute(CTRL_ATTR_FAMILY_NAME, std::string("nl80211\0", 8)) +
                                             attribute(CTRL_ATTR_FAMILY_ID, bytes(std::uint16_t{28})));
    const auto family = NM::split(familyBytes);
    ASSERT_TRUE(family);
    EXPECT_EQ(Nl80211Parser::familyId(family->front()), 28);

    const std::string interfaceBytes = genl(28, NL80211_CMD_NEW_INTERFACE,
                                            attribute(NL80211_ATTR_IFINDEX, bytes(std::uint32_t{3})) +
                                                attribute(NL80211_ATTR_WIPHY_FREQ, bytes(std::uint32_t{5180})));
    const auto interface = NM::split(interfaceBytes);
    EXPECT_EQ(Nl80211Parser::interfaceFrequency(interface->front()), 5180u);

    // Bitrates count in units of 100 kbit/s, so 8667 means 866.7 Mbit/s. The 16 bit attribute
    // comes second with a differing value, so the test fails if the last one read wins.
    const std::string rate = attribute(NL80211_RATE_INFO_BITRATE32, bytes(std::uint32_t{8667})) +
                             attribute(NL80211_RATE_INFO_BITRATE, bytes(std::uint16_t{1}));
    // The signal is a signed byte: -61 travels as 195 and has to be read back with its sign. The
    // nested flag sits in the type field and must be masked off before types are compared.
    const std::string info = attribute(NL80211_STA_INFO_SIGNAL, bytes(static_cast<std::uint8_t>(-61))) +
                             attribute(NL80211_STA_INFO_TX_BITRATE | NLA_F_NESTED, rate);
    const std::string stationBytes = genl(
        28, NL80211_CMD_NEW_STATION,
        attribute(NL80211_ATTR_MAC, std::string(6, '\x02')) + attribute(NL80211_ATTR_STA_INFO | NLA_F_NESTED, info));
    const auto station = NM::split(stationBytes);
    const auto parsed = Nl80211Parser::station(station->front());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->signal, -61);
    EXPECT_DOUBLE_EQ(parsed->transmitMbps.value(), 866.7);

    // Without the nested flag and the 32 bit rate, the parser has to fall back to the 16 bit one:
    // 540 becomes 54.0. The missing signal leaves its field empty but does not reject the station.
    const std::string legacyRateBytes = genl(
        28, NL80211_CMD_NEW_STATION,
        attribute(NL80211_ATTR_STA_INFO, attribute(NL80211_STA_INFO_TX_BITRATE,
                                                   attribute(NL80211_RATE_INFO_BITRATE, bytes(std::uint16_t{540})))));
    const auto legacyRate = NM::split(legacyRateBytes);
    const auto legacy = Nl80211Parser::station(legacyRate->front());
    EXPECT_FALSE(legacy->signal);
    EXPECT_DOUBLE_EQ(legacy->transmitMbps.value(), 54.0);

    // The in-use mark is a flag attribute: it has no value, and its presence alone means true. The
    // noise of -92 travels as 164.
    const std::string surveyInfo = attribute(NL80211_SURVEY_INFO_FREQUENCY, bytes(std::uint32_t{5180})) +
                                   attribute(NL80211_SURVEY_INFO_NOISE, bytes(static_cast<std::uint8_t>(-92))) +
                                   attribute(NL80211_SURVEY_INFO_IN_USE, "");
    const std::string surveyBytes =
        genl(28, NL80211_CMD_NEW_SURVEY_RESULTS, attribute(NL80211_ATTR_SURVEY_INFO | NLA_F_NESTED, surveyInfo));
    const auto survey = NM::split(surveyBytes);
    const auto result = Nl80211Parser::survey(survey->front());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->frequency, 5180u);
    EXPECT_EQ(result->noise, -92);
    EXPECT_TRUE(result->inUse);
}

TEST(Nl80211Parser, MalformedReplies) {
    // A signal of the wrong width, a nested block cut short, a reply without the header.
    const std::string wideBytes =
        genl(28, NL80211_CMD_NEW_STATION,
             attribute(NL80211_ATTR_STA_INFO, attribute(NL80211_STA_INFO_SIGNAL, bytes(std::uint32_t{200}))));
    const auto wide = NM::split(wideBytes);
    // A wrong width costs only the signal; the cut block further down costs the whole station.
    EXPECT_FALSE(Nl80211Parser::station(wide->front())->signal);
    std::string cutInfo = attribute(NL80211_STA_INFO_SIGNAL, bytes(std::uint8_t{200}));
    const std::uint16_t longer = 40;
    // Claims 40 bytes for an attribute whose block is far shorter.
    std::memcpy(cutInfo.data(), &longer, sizeof longer);
    const std::string cutBytes = genl(28, NL80211_CMD_NEW_STATION, attribute(NL80211_ATTR_STA_INFO, cutInfo));
    const auto cut = NM::split(cutBytes);
    EXPECT_FALSE(Nl80211Parser::station(cut->front()));
    // Two bytes are less than the 4 byte generic netlink header.
    const std::string bareBytes = message(28, "ab");
    const auto bare = NM::split(bareBytes);
    EXPECT_FALSE(Nl80211Parser::interfaceFrequency(bare->front()));
    EXPECT_FALSE(Nl80211Parser::survey(bare->front()));
    // An error message holds a negative errno followed by the header of the request, here 16 zero
    // bytes. The code comes back positive, so -19 reads as 19.
    const std::string errorBytes = message(NLMSG_ERROR, bytes(-19) + std::string(16, '\0'));
    const auto error = NM::split(errorBytes);
    EXPECT_EQ(NM::errorCode(error->front()), 19);
    // The smallest int has no positive counterpart, so negating it would overflow; the result has
    // to be empty.
    const std::string oddBytes = message(NLMSG_ERROR, bytes(std::numeric_limits<int>::min()) + std::string(16, '\0'));
    EXPECT_FALSE(NM::errorCode(NM::split(oddBytes)->front()));
    EXPECT_FALSE(Nl80211Parser::familyId(error->front()));
}

TEST(Nl80211Parser, ChannelsOfEachBand) {
    // Channels are 5 MHz apart, counted from a base for each band: (2437 - 2407) / 5 = 6, (5180 -
    // 5000) / 5 = 36, (6415 - 5950) / 5 = 93. 2484 and 5935 do not fit that grid and need cases of
    // their own, and 58320 belongs to the 60 GHz band with its wider steps. A frequency outside
    // the bands gives no channel.
    const std::vector<std::pair<std::uint32_t, std::optional<int>>> cases = {
        {2412, 1}, {2437, 6},  {2472, 13},  {2484, 14}, {5180, 36},           {5825, 165},          {5935, 2},
        {5955, 1}, {6415, 93}, {7115, 233}, {58320, 1}, {2400, std::nullopt}, {4000, std::nullopt}, {0, std::nullopt}};
    for (const auto& [frequency, channel] : cases) EXPECT_EQ(Nl80211Parser::channel(frequency), channel) << frequency;
}

} // namespace
} // namespace quarno
