#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace quarno::LinuxFiles {

// The whole content of a small file, opened close-on-exec; absent when it cannot be opened
// or read, or when it is larger than `limit` bytes.
std::optional<std::string> read(const std::string& path, std::size_t limit);

} // namespace quarno::LinuxFiles
