#pragma once

#include "QuarnoTirelCore/RawValue.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace quarno {

// The modifier key that must be held for a corner to open the overlay. The masks are
// the bits of the modifier flags this system compares; the desktop layer maps Alt, Ctrl,
// Super and Shift onto them.
enum class TirelCornerModifier { none, option, control, command, shift };

inline constexpr std::array<TirelCornerModifier, 5> allTirelCornerModifiers = {
    TirelCornerModifier::none, TirelCornerModifier::option, TirelCornerModifier::control, TirelCornerModifier::command,
    TirelCornerModifier::shift};

// The union of the four modifier bits; flags are masked with it before comparing, so
// lock and function keys never matter.
inline constexpr std::uint64_t tirelCornerRelevantMask = 0x1E0000;

std::string_view rawValue(TirelCornerModifier modifier);
std::string_view title(TirelCornerModifier modifier);
std::uint64_t mask(TirelCornerModifier modifier);

template <>
std::optional<TirelCornerModifier> fromRaw<TirelCornerModifier>(std::string_view raw);

} // namespace quarno
