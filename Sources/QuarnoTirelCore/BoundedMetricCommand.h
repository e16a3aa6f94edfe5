#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quarno::BoundedMetricCommand {

// Runs the program at the absolute `path` with `arguments` (no shell, standard input and
// error on /dev/null, LC_ALL and LANG set to C) and returns its whole standard output when
// it exits by itself with status 0 within `timeout` seconds and `limit` bytes of output.
// Otherwise the child is killed and reaped and the result is absent; partial output is
// never returned. Blocks the calling thread for at most about the timeout.
std::optional<std::string> run(const std::string& path, const std::vector<std::string>& arguments, double timeout,
                               std::size_t limit);

} // namespace quarno::BoundedMetricCommand
