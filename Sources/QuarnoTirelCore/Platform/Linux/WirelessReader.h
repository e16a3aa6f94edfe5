#pragma once

#include "QuarnoTirelCore/Platform/Linux/NetlinkSocket.h"
#include "QuarnoTirelCore/Platform/TirelPlatformReadings.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quarno {

// Wi-Fi interfaces (those with a phy80211 link in /sys/class/net) and their radio values
// from nl80211: channel from the interface, signal and transmit rate from the station
// (the access point), noise from the survey of the channel in use. An interface counts
// as powered when it is up and its radio is not switched off by rfkill.
class WirelessReader {
public:
    explicit WirelessReader(std::string sysClassNet = "/sys/class/net");
    ~WirelessReader();

    std::vector<WirelessInterface> interfaces();

private:
    bool powered(const std::string& name) const;
    std::optional<std::uint16_t> family();
    void readRadio(std::uint32_t index, WirelessInterface& radio);

    std::string sysClassNet_;
    std::unique_ptr<NetlinkSocket> socket_;
    std::optional<std::uint16_t> family_;
};

} // namespace quarno
