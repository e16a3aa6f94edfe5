/*
 * Paints a fixed-size help symbol with plain shapes rather than a font glyph, and offers its text
 * through the tooltip and the accessible name.
 */
#include "QuarnoTirel/Visuals/TirelInfo.h"

#include "QuarnoTirel/Visuals/TirelFonts.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QPainter>

namespace quarno {

TirelInfo::TirelInfo(QString text, QWidget* parent) : QWidget(parent), text_(std::move(text)) {
    setFixedSize(sizeHint());
    // Outside text must never be read as markup.
    setToolTip(text_.toHtmlEscaped());
    setAccessibleName(text_);
}

QSize TirelInfo::sizeHint() const { return {14, 14}; }

void TirelInfo::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = TirelPalette::secondary().resolved(*this);
    // The inset leaves room for the outer half of the 1.1-wide line, which the widget's edge would
    // otherwise clip.
    const QRectF circle = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    painter.setPen(QPen(ink, 1.1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle);
    const QPointF centre = circle.center();
    // Dot and stem are filled without an outline, which would thicken them. Around a centre at y 7
    // the dot covers 3.6 to 5.2 and the stem 6.0 to 10.2.
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawEllipse(QPointF(centre.x(), centre.y() - 2.6), 0.8, 0.8);
    painter.drawRoundedRect(QRectF(centre.x() - 0.6, centre.y() - 1.0, 1.2, 4.2), 0.5, 0.5);
}

} // namespace quarno
