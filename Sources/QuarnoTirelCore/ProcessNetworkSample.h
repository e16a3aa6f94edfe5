#pragma once

#include <cstdint>
#include <string>

namespace quarno {

// One process's network traffic, bytes per second.
struct ProcessNetworkSample {
    std::int32_t id = 0;
    std::string name;
    double receiveRate = 0;
    double sendRate = 0;

    friend bool operator==(const ProcessNetworkSample&, const ProcessNetworkSample&) = default;
};

} // namespace quarno
