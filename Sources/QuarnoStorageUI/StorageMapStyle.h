#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

namespace quarno::StorageMapStyle {

// Text colours below the primary one, taken from the palette so they follow the appearance.
QColor primary(const QPalette& palette);
QColor secondary(const QPalette& palette);
QColor tertiary(const QPalette& palette);

// The named text styles, scaled from the application font.
enum class TextStyle { caption2, caption, callout, body, headline, title3, title2, title };
QFont font(TextStyle style, QFont::Weight weight = QFont::Normal);

} // namespace quarno::StorageMapStyle
