#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarno::PCIIdDatabase {

struct DeviceKey {
    std::uint16_t vendor = 0;
    std::uint16_t device = 0;
    std::uint16_t subsystemVendor = 0;
    std::uint16_t subsystemDevice = 0;
    friend auto operator<=>(const DeviceKey&, const DeviceKey&) = default;
};

// Debian's pci.ids (package "pci.ids").
inline constexpr const char* systemPath = "/usr/share/misc/pci.ids";

// A four-digit hexadecimal id as pci.ids and sysfs write them ("8086", "46a6").
std::optional<std::uint16_t> hexId(std::string_view text);

// Product names for `keys` from the text of a pci.ids file, in one pass. A key gets the
// subsystem's name when the chip's own vendor names that board, else the device's name;
// keys the text does not know are left out.
std::map<DeviceKey, std::string> names(std::string_view text, const std::vector<DeviceKey>& keys);

} // namespace quarno::PCIIdDatabase
