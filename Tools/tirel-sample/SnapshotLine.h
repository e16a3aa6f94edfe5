#pragma once

#include "QuarnoTirelCore/TirelSnapshot.h"

#include <string>

namespace quarno {

// One readable line: local time, CPU, memory, network rates, process count, the busiest
// process and whether per-process traffic is in. "—" stands for an absent value.
std::string snapshotLine(const TirelSnapshot& snapshot);

// Binary units ("1.5 MiB"); whole bytes below one KiB.
std::string binaryBytes(double bytes);

} // namespace quarno
