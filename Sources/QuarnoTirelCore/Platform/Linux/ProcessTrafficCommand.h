#pragma once

#include "QuarnoTirelCore/ProcessNetworkCounter.h"

#include <optional>
#include <vector>

namespace quarno::ProcessTrafficCommand {

// One run of `/usr/bin/ss -tinpHO` (2 s, 2 MiB) read into per-process TCP byte counters;
// absent when the run or its output fails. The rows still need `confirmedByName`.
std::optional<std::vector<ProcessNetworkCounter>> read();

} // namespace quarno::ProcessTrafficCommand
