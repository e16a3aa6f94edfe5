/*
 * Lists the wireless interfaces from sysfs and fills in radio values by asking nl80211 over
 * generic netlink. For a powered interface, readRadio first needs the family id, then asks for the
 * interface, its stations and its survey in that order. The socket and the id are created on first
 * need and kept for later calls, so calls on one reader must not overlap. An interface whose radio
 * cannot be queried is still listed, with its name and power state.
 */
#include "QuarnoTirelCore/Platform/Linux/WirelessReader.h"

#include "QuarnoTirelCore/Platform/Linux/KernelFiles.h"
#include "QuarnoTirelCore/Platform/Linux/Nl80211Parser.h"
#include "QuarnoTirelCore/Platform/Linux/TextScan.h"

#include <fcntl.h>
#include <linux/genetlink.h>
#include <linux/netlink.h>
#include <linux/nl80211.h>
#include <net/if.h>

namespace quarno {
namespace {

// Room for the netlink header comes first and stays zeroed here; the message type and flags are
// handed to exchange separately. Attributes are appended after the generic header.
std::string request(std::uint8_t command) {
    std::string message(NLMSG_HDRLEN, '\0');
    genlmsghdr header{command, 1, 0};
    message.append(reinterpret_cast<const char*>(&header), sizeof header);
    return message;
}

std::string u32Value(std::uint32_t value) { return std::string(reinterpret_cast<const char*>(&value), sizeof value); }

} // namespace

WirelessReader::WirelessReader(std::string sysClassNet) : sysClassNet_(std::move(sysClassNet)) {}
WirelessReader::~WirelessReader() = default;

bool WirelessReader::powered(const std::string& name) const {
    const auto folder = sysClassNet_ + "/" + name;
    const auto flags = KernelFiles::attribute(AT_FDCWD, folder + "/flags");
    if (!flags || !flags->starts_with("0x")) return false;
    // The flags are hexadecimal text: "0x1003" has the IFF_UP bit set, "0x1002" does not.
    const auto value = std::strtoul(flags->c_str() + 2, nullptr, 16);
    if ((value & IFF_UP) == 0) return false;
    for (const auto& entry : KernelFiles::entries(folder + "/phy80211")) {
        if (!entry.starts_with("rfkill")) continue;
        // Either block is enough to silence the radio, the software one or the hardware switch.
        for (const char* kind : {"/soft", "/hard"})
            if (KernelFiles::attribute(AT_FDCWD, folder + "/phy80211/" + entry + kind) == "1") return false;
    }
    return true;
}

// Only a found id is remembered, so a failed lookup is tried again on the next call. A returned id
// also means that socket_ exists and was valid, which readRadio relies on when it uses the socket
// without a check.
std::optional<std::uint16_t> WirelessReader::family() {
    if (family_) return family_;
    if (!socket_) socket_ = std::make_unique<NetlinkSocket>(NETLINK_GENERIC);
    if (!socket_->valid()) return std::nullopt;
    auto message = request(CTRL_CMD_GETFAMILY);
    // The name goes out with its terminating NUL: the kernel compares it as a C string.
    static constexpr char familyName[] = NL80211_GENL_NAME;
    NetlinkMessages::appendAttribute(message, CTRL_ATTR_FAMILY_NAME, std::string_view(familyName, sizeof familyName));
    socket_->exchange(message, GENL_ID_CTRL, 0, [&](const NetlinkMessages::Message& reply) {
        if (const auto id = Nl80211Parser::familyId(reply)) family_ = id;
    });
    return family_;
}

void WirelessReader::readRadio(std::uint32_t index, WirelessInterface& radio) {
    const auto id = family();
    if (!id) return;
    std::optional<std::uint32_t> frequency;
    auto message = request(NL80211_CMD_GET_INTERFACE);
    NetlinkMessages::appendAttribute(message, NL80211_ATTR_IFINDEX, u32Value(index));
    socket_->exchange(message, *id, 0, [&](const NetlinkMessages::Message& reply) {
        if (!frequency) frequency = Nl80211Parser::interfaceFrequency(reply);
    });
    // Without a frequency there is no channel to match the survey against, so the remaining
    // queries are skipped and the radio values stay unset.
    if (!frequency) return;
    radio.channel = Nl80211Parser::channel(*frequency);

    message = request(NL80211_CMD_GET_STATION);
    NetlinkMessages::appendAttribute(message, NL80211_ATTR_IFINDEX, u32Value(index));
    bool stationSeen = false;
    socket_->exchange(message, *id, NLM_F_DUMP, [&](const NetlinkMessages::Message& reply) {
        // A dump can bring several replies; the first one that parses as a station supplies both
        // signal and rate, so the two belong together.
        if (stationSeen) return;
        if (const auto station = Nl80211Parser::station(reply)) {
            stationSeen = true;
            radio.rssi = station->signal;
            radio.transmitRate = station->transmitMbps;
        }
    });

    message = request(NL80211_CMD_GET_SURVEY);
    NetlinkMessages::appendAttribute(message, NL80211_ATTR_IFINDEX, u32Value(index));
    socket_->exchange(message, *id, NLM_F_DUMP, [&](const NetlinkMessages::Message& reply) {
        const auto survey = Nl80211Parser::survey(reply);
        // The survey dump covers other channels too, so noise is taken just from the entry marked
        // in use or the one on the interface's own frequency. If several match, the last one with
        // a noise value stays.
        if (survey && (survey->inUse || survey->frequency == frequency) && survey->noise) radio.noise = survey->noise;
    });
}

std::vector<WirelessInterface> WirelessReader::interfaces() {
    std::vector<WirelessInterface> result;
    for (const auto& name : KernelFiles::entries(sysClassNet_)) {
        if (!KernelFiles::exists(AT_FDCWD, sysClassNet_ + "/" + name + "/phy80211")) continue;
        WirelessInterface radio;
        radio.name = name;
        radio.powered = powered(name);
        const auto indexText = KernelFiles::attribute(AT_FDCWD, sysClassNet_ + "/" + name + "/ifindex");
        const auto index = indexText ? TextScan::unsignedNumber(*indexText) : std::nullopt;
        // The range check comes before the narrowing cast, which would turn 4294967297 into index
        // 1 and query another interface.
        if (radio.powered && index && *index <= UINT32_MAX) readRadio(static_cast<std::uint32_t>(*index), radio);
        result.push_back(std::move(radio));
    }
    return result;
}

} // namespace quarno
