#pragma once

#include <optional>
#include <string>

namespace quarno {

// One Wi-Fi interface. The radio values are absent when it is off or has no channel.
struct WiFiSample {
    std::string interface;
    bool powered = false;
    std::optional<int> rssiDBm;  // within -127...-1
    std::optional<int> noiseDBm; // within -127...-1
    std::optional<int> channel;
    std::optional<double> transmitMbps; // finite and above 0

    friend bool operator==(const WiFiSample&, const WiFiSample&) = default;
};

} // namespace quarno
