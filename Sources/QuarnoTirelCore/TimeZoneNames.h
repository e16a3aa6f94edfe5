#pragma once

#include <set>
#include <string>
#include <string_view>

namespace quarno {

// The time-zone names the tz database knows: its zones and links. A stored zone id is
// checked against this list and never turned into a file path.
class TimeZoneNames {
public:
    TimeZoneNames() = default;

    // The names in text of the tz database's compact source form (tzdata.zi): the name of
    // every zone ("Z") line and the link name of every link ("L") line.
    static TimeZoneNames fromCompactSource(std::string_view text);

    // This machine's list, read from its tz database on first use; empty when that cannot
    // be read.
    static const TimeZoneNames& system();

    bool contains(std::string_view name) const;
    std::size_t size() const { return names_.size(); }

private:
    std::set<std::string, std::less<>> names_;
};

} // namespace quarno
