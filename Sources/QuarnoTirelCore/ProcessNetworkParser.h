#pragma once

#include "QuarnoTirelCore/ProcessNetworkCounter.h"

#include <optional>
#include <string_view>
#include <vector>

namespace quarno::ProcessNetworkParser {

// Reads a CSV snapshot of per-process byte counters: the header ",bytes_in,bytes_out,"
// and one "name.pid,in,out," row per process. Rows of pid 0 are skipped; any other
// malformed row, a repeated pid, text that is not UTF-8 or no lines at all make the whole
// result absent. A header alone gives an empty list.
std::optional<std::vector<ProcessNetworkCounter>> parse(std::string_view bytes);

} // namespace quarno::ProcessNetworkParser
