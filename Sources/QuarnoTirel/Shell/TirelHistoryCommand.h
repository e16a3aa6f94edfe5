#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace quarno::TirelHistoryCommand {

// --export-history [--since SPAN]: writes the history file's rows as CSV and gives the exit
// status, without a display and without touching a running copy of the app. Absent when
// `arguments` (without the program name) do not ask for it. `file` is the history file.
std::optional<int> run(const std::vector<std::string>& arguments, const std::string& file, std::ostream& out,
                       std::ostream& errors);

} // namespace quarno::TirelHistoryCommand
