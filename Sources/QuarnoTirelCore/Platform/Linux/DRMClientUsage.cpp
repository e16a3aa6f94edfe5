/*
 * Parses the "drm-" lines of one fdinfo text into a usage record, leaving node for the caller to
 * fill in. Engine times go straight into the record, while cycles, totals and capacities are
 * gathered in side maps. They are merged only after the last line, so the order of lines does not
 * matter. A malformed line among the recognised keys discards the whole record, not just that
 * line.
 */
#include "QuarnoTirelCore/Platform/Linux/DRMClientUsage.h"

#include "QuarnoTirelCore/Platform/Linux/TextScan.h"

#include <algorithm>

namespace quarno {
namespace {

// Limits length and characters, since the name comes from the text and becomes a map key.
bool isEngineName(std::string_view name) {
    return !name.empty() && name.size() <= 32 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

// The kernel names the device by its PCI address, domain:bus:slot.function ("0000:03:00.0").
bool isPCIAddress(std::string_view text) {
    // Checks length and characters only, not the position of the separators.
    return !text.empty() && text.size() <= 16 && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.';
    });
}

std::string_view trimmedBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<DRMClientUsage> DRMClientUsage::parse(std::string_view fdinfo) {
    DRMClientUsage usage;
    bool isDRM = false;
    std::optional<std::uint64_t> clientId;
    std::map<std::string, std::uint64_t, std::less<>> capacities;
    std::map<std::string, std::uint64_t, std::less<>> totals;
    std::map<std::string, std::uint64_t, std::less<>> cycles;
    while (!fdinfo.empty()) {
        const std::string_view line = TextScan::nextLine(fdinfo);
        // Other fdinfo lines, such as the file position and flags, are passed over before any
        // check applies.
        if (!line.starts_with("drm-")) continue;
        // This and the colon check cover every "drm-" line, including keys that no branch below
        // handles; those are otherwise ignored.
        if (line.size() > maximumLine) return std::nullopt;
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) return std::nullopt;
        const std::string_view key = line.substr(0, colon);
        const std::string_view value = trimmedBlanks(line.substr(colon + 1));

        // Reads the current value as a number that must end in the given unit, or stand alone if
        // the unit is empty. With " ns", the value "1500 ns" gives 1500 and a bare "1500" gives
        // nothing.
        auto counter = [&](std::string_view unit) -> std::optional<std::uint64_t> {
            std::string_view digits = value;
            if (!unit.empty()) {
                if (!digits.ends_with(unit)) return std::nullopt;
                digits = trimmedBlanks(digits.substr(0, digits.size() - unit.size()));
            }
            return TextScan::unsignedNumber(digits);
        };

        if (key == "drm-driver") {
            // A driver key with an empty value does not count as a DRM client.
            isDRM = !value.empty();
        } else if (key == "drm-pdev") {
            if (!isPCIAddress(value)) return std::nullopt;
            usage.device = std::string(value);
        } else if (key == "drm-client-id") {
            clientId = counter({});
            if (!clientId) return std::nullopt;
        } else if (key.starts_with("drm-engine-capacity-")) {
            // This longer prefix is tested before "drm-engine-", which it also matches. Otherwise
            // "drm-engine-capacity-video: 2" would be taken as an engine named "capacity-video"
            // and, lacking " ns", reject the text.
            const auto name = key.substr(20);
            const auto n = counter({});
            // Zero is refused because DRMUsageTracker::update divides by the capacity.
            if (!isEngineName(name) || !n || *n == 0) return std::nullopt;
            capacities[std::string(name)] = *n;
        } else if (key.starts_with("drm-engine-")) {
            const auto name = key.substr(11);
            const auto ns = counter(" ns");
            if (!isEngineName(name) || !ns) return std::nullopt;
            // A later line for the same engine overwrites the earlier value.
            usage.engines[std::string(name)].busy = *ns;
        } else if (key.starts_with("drm-total-cycles-")) {
            const auto name = key.substr(17);
            const auto n = counter({});
            if (!isEngineName(name) || !n) return std::nullopt;
            totals[std::string(name)] = *n;
        } else if (key.starts_with("drm-cycles-")) {
            const auto name = key.substr(11);
            const auto n = counter({});
            if (!isEngineName(name) || !n) return std::nullopt;
            cycles[std::string(name)] = *n;
        }
    }
    // The id is needed to recognise the same client in several descriptors and across scans.
    if (!isDRM || !clientId) return std::nullopt;
    usage.clientId = *clientId;
    // Cycle counts stand in for busy time only where a driver gives no time (and gives the total).
    for (const auto& [name, busy] : cycles)
        if (const auto total = totals.find(name); total != totals.end() && !usage.engines.contains(name))
            usage.engines[name] = Engine{busy, total->second, 1};
    // Runs last so that engines just added from cycle counts, which start at capacity 1, also get
    // theirs. A capacity for an engine without a counter is ignored.
    for (auto& [name, engine] : usage.engines)
        if (const auto found = capacities.find(name); found != capacities.end()) engine.capacity = found->second;
    return usage;
}

} // namespace quarno
