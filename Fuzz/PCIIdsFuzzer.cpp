/*
 * Reads the input as PCI id list text and looks up names in it for keys the text itself contains.
 * A small line scanner collects those keys, the database reader returns names for them, and the
 * rules then check that each name belongs to a requested key and is a trimmed single line. The
 * first two input bytes also test hexId against printf.
 */
#include "FuzzRule.h"

#include "QuarnoTirelCore/Platform/Linux/PCIIdDatabase.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

using quarno::PCIIdDatabase::DeviceKey;
using quarno::PCIIdDatabase::hexId;

// The keys the text itself lists, found apart from the reader, so lookups hit.
std::vector<DeviceKey> listedKeys(std::string_view text) {
    std::vector<DeviceKey> keys{{0x8086, 0x46a6, 0, 0}};
    std::uint16_t vendor = 0, device = 0;
    // The cap of 64 keys bounds the work for a long input; the fixed first key means the lookup
    // never gets an empty list.
    while (!text.empty() && keys.size() < 64) {
        const auto end = text.find('\n');
        const auto line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Two tabs, four digits, one separator and four digits make 11 characters, so both substr
        // calls below stay inside the line.
        if (line.starts_with("\t\t") && line.size() >= 11) {
            const auto subVendor = hexId(line.substr(2, 4)), subDevice = hexId(line.substr(7, 4));
            if (subVendor && subDevice) keys.push_back({vendor, device, *subVendor, *subDevice});
        } else if (line.starts_with("\t") && line.size() >= 5) {
            // The assignment inside the braces also remembers the device, so the two-tab lines
            // that follow are paired with it.
            if (const auto id = hexId(line.substr(1, 4))) keys.push_back({vendor, device = *id, 0, 0});
        } else if (const auto id = hexId(line.substr(0, 4))) {
            vendor = *id;
        }
    }
    return keys;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto keys = listedKeys(text);
    const auto names = quarno::PCIIdDatabase::names(text, keys);
    for (const auto& [key, name] : names) {
        FUZZ_RULE(std::find(keys.begin(), keys.end(), key) != keys.end());
        // A product name shown as a label: one trimmed line.
        FUZZ_RULE(!name.empty() && name.find('\n') == std::string::npos);
        FUZZ_RULE(name.front() != ' ' && name.front() != '\t' && name.back() != ' ' && name.back() != '\t');
    }
    if (size >= 2) {
        // Bytes 0x80 0x86 give 0x8086, printed as "8086"; the zero padding keeps small values at
        // four digits.
        const auto value = static_cast<std::uint16_t>(data[0] << 8 | data[1]);
        char digits[8];
        std::snprintf(digits, sizeof digits, "%04x", value);
        FUZZ_RULE(hexId(digits) == value);
    }
    return 0;
}
