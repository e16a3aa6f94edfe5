#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quarno::MountInfoParser {

struct Mount {
    std::uint32_t major = 0, minor = 0;
    std::string root;       // the mounted folder inside the file system
    std::string mountPoint; // octal escapes decoded
    std::string fileSystem;
    std::string source;
};

// The lines of /proc/self/mountinfo; malformed lines are left out.
std::vector<Mount> parse(std::string_view text);

// Decodes the kernel's "\040"-style escapes (blank, tab, newline, backslash).
std::string unescaped(std::string_view text);

} // namespace quarno::MountInfoParser
