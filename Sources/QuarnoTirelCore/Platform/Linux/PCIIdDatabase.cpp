/*
 * Finds product names in the pci.ids text, where indentation carries the structure: vendors at the
 * margin, devices after one tab, boards after two. The scan remembers the current vendor and
 * device and checks each named line against the wanted keys. A board line comes after its device,
 * so its name replaces the device name stored before.
 */
#include "QuarnoTirelCore/Platform/Linux/PCIIdDatabase.h"

#include "QuarnoTirelCore/Platform/Linux/TextScan.h"

#include "QuarnoFoundation/HexDigit.h"

#include <optional>

namespace quarno::PCIIdDatabase {

// Exactly four digits, so the value fits 16 bits: "8086" runs through 8, 128 and 2056 to 32902.
std::optional<std::uint16_t> hexId(std::string_view text) {
    if (text.size() != 4) return std::nullopt;
    std::uint16_t value = 0;
    for (char c : text) {
        const int digit = hexDigitValue(c);
        if (digit < 0) return std::nullopt;
        value = static_cast<std::uint16_t>(value * 16 + digit);
    }
    return value;
}

namespace {

// "<id>  <name>": the name after the blanks, empty when malformed.
std::string_view nameAfter(std::string_view line, std::size_t idLength) {
    // Without a blank right after the id, the id is longer than expected and the line is not
    // trusted.
    if (line.size() <= idLength + 1 || (line[idLength] != ' ' && line[idLength] != '\t')) return {};
    std::string_view name = line.substr(idLength);
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t' || name.back() == '\r')) name.remove_suffix(1);
    return name;
}

} // namespace

std::map<DeviceKey, std::string> names(std::string_view text, const std::vector<DeviceKey>& keys) {
    std::map<DeviceKey, std::string> result;
    // The vendor and device the current lines belong to; -1 while there is none.
    int vendor = -1;
    int device = -1;
    std::string deviceName;
    while (!text.empty()) {
        const std::string_view line = TextScan::nextLine(text);
        if (line.empty() || line.front() == '#') continue;
        if (line.starts_with("C ")) break; // the device classes follow the vendors
        if (line.starts_with("\t\t")) {
            // "\t\t<subvendor> <subdevice>  <name>"
            if (vendor < 0 || device < 0) continue;
            const std::string_view ids = line.substr(2);
            const auto subVendor = hexId(ids.substr(0, 4));
            // The size test comes first because substr throws when it starts past the end.
            const auto subDevice = ids.size() > 5 && ids[4] == ' ' ? hexId(ids.substr(5, 4)) : std::nullopt;
            if (!subVendor || !subDevice || *subVendor != vendor) continue;
            const DeviceKey key{static_cast<std::uint16_t>(vendor), static_cast<std::uint16_t>(device), *subVendor,
                                *subDevice};
            // Two ids of four digits and the blank between them make 9.
            const std::string_view name = nameAfter(ids, 9);
            for (const auto& wanted : keys)
                if (wanted == key && !name.empty()) result[wanted] = std::string(name);
        } else if (line.front() == '\t') {
            const auto id = vendor >= 0 ? hexId(line.substr(1, 4)) : std::nullopt;
            // An unreadable device line clears the device, so its boards are not credited to the
            // one before.
            device = id ? *id : -1;
            deviceName = id ? std::string(nameAfter(line.substr(1), 4)) : std::string();
            // A device without a name stays current, so its boards can still name a key.
            if (device < 0 || deviceName.empty()) continue;
            for (const auto& wanted : keys)
                if (wanted.vendor == vendor && wanted.device == device && !result.contains(wanted))
                    result[wanted] = deviceName;
        } else {
            const auto id = hexId(line.substr(0, 4));
            vendor = id ? *id : -1;
            // Devices belong to one vendor; keeping the old one would pair it with the new vendor.
            device = -1;
        }
    }
    return result;
}

} // namespace quarno::PCIIdDatabase
