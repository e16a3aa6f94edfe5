#pragma once

#include <string>

namespace quarno {

// One numeric address of a counted interface.
struct NetworkAddress {
    std::string interface;
    std::string family; // "IPv4" or "IPv6"
    std::string address;

    // interface/family/address
    std::string id() const { return interface + "/" + family + "/" + address; }

    friend bool operator==(const NetworkAddress&, const NetworkAddress&) = default;
};

} // namespace quarno
