/*
 * Splits each mountinfo line into fields at blanks and decodes the escapes afterwards. A line that
 * lacks the separator, the mount point, the file system or a usable device number is skipped, and
 * the rest are still returned in order.
 */
#include "QuarnoTirelCore/Platform/Linux/MountInfoParser.h"

#include "QuarnoTirelCore/Platform/Linux/TextScan.h"

namespace quarno::MountInfoParser {

// "\040" gives 4 * 8 = 32, a blank. Anything that is not a full escape is copied unchanged,
// backslash included.
std::string unescaped(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size()) {
            const auto digits = text.substr(i + 1, 3);
            bool octal = true;
            int value = 0;
            for (char c : digits) {
                octal = octal && c >= '0' && c <= '7';
                value = value * 8 + (c - '0');
            }
            // Zero and values past one byte, such as "\400" (256), stay as written.
            if (octal && value > 0 && value < 256) {
                result.push_back(static_cast<char>(value));
                i += 3;
                continue;
            }
        }
        result.push_back(text[i]);
    }
    return result;
}

std::vector<Mount> parse(std::string_view text) {
    std::vector<Mount> mounts;
    while (!text.empty()) {
        auto rest = TextScan::nextLine(text);
        TextScan::nextField(rest); // mount id
        TextScan::nextField(rest); // parent id
        const auto device = TextScan::nextField(rest);
        const auto root = TextScan::nextField(rest);
        const auto mountPoint = TextScan::nextField(rest);
        TextScan::nextField(rest); // options
        // The number of optional fields varies, so they are skipped up to the "-". An empty field
        // means the line ended without one.
        std::string_view field = TextScan::nextField(rest);
        while (!field.empty() && field != "-") field = TextScan::nextField(rest); // optional fields
        const auto fileSystem = TextScan::nextField(rest);
        const auto source = TextScan::nextField(rest);
        const auto colon = device.find(':');
        if (field != "-" || fileSystem.empty() || colon == std::string_view::npos || mountPoint.empty()) continue;
        const auto major = TextScan::unsignedNumber(device.substr(0, colon));
        const auto minor = TextScan::unsignedNumber(device.substr(colon + 1));
        if (!major || !minor || *major > UINT32_MAX || *minor > UINT32_MAX) continue;
        // Decoded only now, because a decoded blank would have split a path into two fields.
        mounts.push_back({static_cast<std::uint32_t>(*major), static_cast<std::uint32_t>(*minor), unescaped(root),
                          unescaped(mountPoint), unescaped(fileSystem), unescaped(source)});
    }
    return mounts;
}

} // namespace quarno::MountInfoParser
