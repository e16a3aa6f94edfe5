/*
 * Collects zone and link names from tz database text into a sorted set and answers exact-name
 * lookups against it. Each line is split into blank-separated words, and its first word decides
 * which word is the name.
 */
#include "QuarnoTirelCore/TimeZoneNames.h"

#include "QuarnoTirelCore/Platform/TimeZoneSource.h"

#include <vector>

namespace quarno {

namespace {

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> result;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) result.push_back(line.substr(start, i - start));
    }
    return result;
}

} // namespace

TimeZoneNames TimeZoneNames::fromCompactSource(std::string_view text) {
    TimeZoneNames names;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const auto fields = words(text.substr(start, end - start));
        // A link line such as "L Europe/London GB" adds GB, its third word; shorter or other lines
        // are skipped.
        if (fields.size() >= 2 && fields[0] == "Z") names.names_.emplace(fields[1]);
        else if (fields.size() >= 3 && fields[0] == "L") names.names_.emplace(fields[2]);
        start = end + 1;
    }
    return names;
}

const TimeZoneNames& TimeZoneNames::system() {
    // Built once, even with several threads calling; a failed read therefore stays an empty list
    // until the program ends.
    static const TimeZoneNames names = [] {
        const auto text = TimeZoneSource::system();
        return text ? fromCompactSource(*text) : TimeZoneNames{};
    }();
    return names;
}

bool TimeZoneNames::contains(std::string_view name) const { return names_.find(name) != names_.end(); }

} // namespace quarno
