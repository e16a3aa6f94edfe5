/*
 * Derives the storage map's text colours from a palette's window text and its fonts from the
 * application font. The dimmer colours differ only in alpha, and every font size is a factor on
 * one base size.
 */
#include "QuarnoStorageUI/StorageMapStyle.h"

#include <QApplication>

namespace quarno::StorageMapStyle {

namespace {

QColor faded(QColor color, double alpha) {
    // Replaces the alpha the colour came with; it does not multiply it.
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

double scale(TextStyle style) {
    switch (style) {
    case TextStyle::caption2:
        return 0.77;
    case TextStyle::caption:
        return 0.85;
    case TextStyle::callout:
        return 0.93;
    case TextStyle::body:
        return 1.0;
    case TextStyle::headline:
        return 1.0;
    case TextStyle::title3:
        return 1.2;
    case TextStyle::title2:
        return 1.4;
    case TextStyle::title:
        return 1.7;
    }
    return 1.0;
}

} // namespace

QColor primary(const QPalette& palette) { return palette.color(QPalette::WindowText); }
QColor secondary(const QPalette& palette) { return faded(palette.color(QPalette::WindowText), 0.62); }
QColor tertiary(const QPalette& palette) { return faded(palette.color(QPalette::WindowText), 0.38); }

QFont font(TextStyle style, QFont::Weight weight) {
    QFont font = QApplication::font();
    // A font sized in pixels reports -1 points, so 10 stands in; caption then gives 10 × 0.85 =
    // 8.5.
    const double base = font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
    font.setPointSizeF(base * scale(style));
    // Headline has body's size, so weight sets it apart.
    font.setWeight(style == TextStyle::headline && weight == QFont::Normal ? QFont::DemiBold : weight);
    return font;
}

} // namespace quarno::StorageMapStyle
