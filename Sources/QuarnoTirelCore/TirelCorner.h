#pragma once

#include "QuarnoTirelCore/RawValue.h"
#include "QuarnoTirelCore/ScreenGeometry.h"

#include <array>
#include <string_view>

namespace quarno {

// The screen corner that opens the overlay.
enum class TirelCorner { topLeft, topRight, bottomLeft, bottomRight };

inline constexpr std::array<TirelCorner, 4> allTirelCorners = {TirelCorner::topLeft, TirelCorner::topRight,
                                                               TirelCorner::bottomLeft, TirelCorner::bottomRight};

std::string_view rawValue(TirelCorner corner);
std::string_view title(TirelCorner corner);

template <>
std::optional<TirelCorner> fromRaw<TirelCorner>(std::string_view raw);

// True when the point lies on the screen (edges included) and within `radius` of the
// corner on both axes. Top corners sit at the screen's maximum y.
bool contains(TirelCorner corner, ScreenPoint point, const ScreenRect& screen, double radius);

} // namespace quarno
