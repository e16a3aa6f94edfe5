#pragma once

#include "QuarnoTirelCore/ProcessNetworkCounter.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarno::SocketStatisticsParser {

// Reads the output of `ss -tinpHO` (one TCP socket a line, its owners in
// `users:(("name",pid=N,fd=M),...)`, its counters after that) into per-process byte
// counters: each socket's bytes_received and bytes_sent, summed per (pid, name) and counted
// once per process holding the socket. A counter that ss leaves out is 0. Lines without an
// owner or with a malformed owner list or counter are passed over.
//
// ss prints process names unescaped (the kernel's name up to its first ")"), so a name can
// imitate the list's syntax. Each owner ends at a `",pid=N,fd=M)` followed by `,(` or the
// list's end; a list that cannot be read that way is taken as one owner ending at its last
// `",pid=N,fd=M)`. The names are the raw bytes of the listing: rows must be confirmed with
// `confirmedByName` before use. Output with no line at all is absent (no reading).
std::optional<std::vector<ProcessNetworkCounter>> parse(std::string_view output);

// The rows whose name is what ss shows for the process's current name: `currentName` gives
// the kernel's name of the pid (absent when the process is gone), ss shows it up to its first
// ")". Confirmed rows carry the kernel's whole name, made valid UTF-8 for display. At most
// one row per pid can match.
std::vector<ProcessNetworkCounter>
confirmedByName(const std::vector<ProcessNetworkCounter>& rows,
                const std::function<std::optional<std::string>(std::int32_t pid)>& currentName);

} // namespace quarno::SocketStatisticsParser
