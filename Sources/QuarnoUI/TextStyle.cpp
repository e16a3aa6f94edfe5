/*
 * Derives each text style from a given body font by ratio: a 10-point body asked for 12 gives 10 *
 * 12 / 13, about 9.2 points.
 */
#include "QuarnoUI/TextStyle.h"

#include <QFontDatabase>

namespace quarno::TextStyle {

namespace {

constexpr double bodyPoints = 13.0;

// A font set in pixels reports a point size of -1. Its pixels are converted at 96 per inch, so 16
// pixels become 12 points.
double pointSize(const QFont& font) {
    if (font.pointSizeF() > 0) return font.pointSizeF();
    return font.pixelSize() > 0 ? font.pixelSize() * 0.75 : 10.0;
}

} // namespace

QFont sized(const QFont& body, double points, QFont::Weight weight) {
    QFont font = body;
    font.setPointSizeF(pointSize(body) * points / bodyPoints);
    font.setWeight(weight);
    return font;
}

QFont title3(const QFont& body) { return sized(body, 15, QFont::DemiBold); }
QFont headline(const QFont& body) { return sized(body, 13, QFont::DemiBold); }
QFont callout(const QFont& body) { return sized(body, 12); }
QFont caption(const QFont& body) { return sized(body, 10); }

QFont monospacedCaption(const QFont& body) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(pointSize(body) * 10 / bodyPoints);
    return font;
}

} // namespace quarno::TextStyle
