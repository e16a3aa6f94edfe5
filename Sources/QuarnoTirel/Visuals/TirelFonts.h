#pragma once

#include <QFont>

namespace quarno::TirelFonts {

// The system font at a size in pixels (the views' "points").
QFont system(int pixels, QFont::Weight weight = QFont::Normal);
// The fixed-pitch system font at a size in pixels.
QFont monospaced(int pixels);

} // namespace quarno::TirelFonts
