#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarno::IdList {

// Settings keep lists of ids joined with "," and no spaces.
std::vector<std::string_view> split(std::string_view stored);
std::string join(const std::vector<std::string>& ids);

} // namespace quarno::IdList
