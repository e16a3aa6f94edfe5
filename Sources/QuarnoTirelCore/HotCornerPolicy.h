#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quarno::HotCornerPolicy {

// Checks the desktop's own action on the chosen corner against the requested modifier
// mask. `action` is the desktop's action number for the corner and `nativeModifiers`
// the modifier flags it requires, each absent when they could not be read. The result
// is the message to show, or absent when there is no conflict.
std::optional<std::string> conflict(std::optional<std::int64_t> action, std::optional<std::uint64_t> nativeModifiers,
                                    std::uint64_t requested);

} // namespace quarno::HotCornerPolicy
