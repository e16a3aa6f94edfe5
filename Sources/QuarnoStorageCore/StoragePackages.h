#pragma once

#include <string_view>

namespace quarno::StoragePackages {

// True when a directory with this name is a package: its lower-cased extension (the
// text after the last dot, never a leading one) is one of the bundle extensions.
bool isPackageName(std::string_view name);

} // namespace quarno::StoragePackages
