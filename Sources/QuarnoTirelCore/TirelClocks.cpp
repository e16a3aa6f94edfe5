/*
 * Reads the stored list of zone ids and derives display names from them.
 */
#include "QuarnoTirelCore/TirelClocks.h"

#include "QuarnoTirelCore/IdList.h"

#include <algorithm>

namespace quarno::TirelClocks {

std::vector<std::string> identifiers(std::string_view stored, const TimeZoneNames& known) {
    // Unknown names are dropped, and a repeat is skipped so that the first place wins.
    std::vector<std::string> zones;
    for (std::string_view piece : IdList::split(stored))
        if (known.contains(piece) && std::find(zones.begin(), zones.end(), piece) == zones.end())
            zones.emplace_back(piece);
    return zones;
}

std::vector<std::string> identifiers(std::string_view stored) { return identifiers(stored, TimeZoneNames::system()); }

std::string label(std::string_view identifier) {
    std::size_t end = identifier.size();
    while (end > 0 && identifier[end - 1] == '/') --end;
    // Text that is empty or all slashes has no last piece and is returned as it is.
    if (end == 0) return std::string(identifier);
    // The search starts before any trailing slashes: "America/New_York/" gives "New York".
    const std::size_t slash = identifier.rfind('/', end - 1);
    const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    std::string name(identifier.substr(start, end - start));
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

} // namespace quarno::TirelClocks
