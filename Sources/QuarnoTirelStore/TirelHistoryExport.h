#pragma once

#include "QuarnoTirelStore/TirelHistoryRow.h"

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace quarno::TirelHistoryExport {

// The history file of this user: history.sqlite3 in $XDG_STATE_HOME/quarno-tirel (an
// absolute $XDG_STATE_HOME only), else in ~/.local/state/quarno-tirel.
std::string defaultPath();

// A span such as "90m", "24h" or "7d" in seconds: a whole number from 1 with one of these
// units, at most a year. Absent for any other text.
std::optional<std::int64_t> duration(std::string_view text);

// Writes the rows as CSV: a header line, then one line per row (a minute, or fifteen
// minutes where only folded rows are left), times in ISO 8601 with the local offset,
// numbers in the C locale, an absent reading as an empty field.
void writeCSV(std::ostream& out, const std::vector<TirelHistoryRow>& rows);

// The time text of one row: "2027-01-03T10:42:00+01:00".
std::string isoTime(std::int64_t seconds);

} // namespace quarno::TirelHistoryExport
