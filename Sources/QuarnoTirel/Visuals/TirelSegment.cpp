/*
 * Paints a checkable tool button by hand: a rounded fill picked by checked and hover state, a
 * focus outline, then the centred label. Colours are resolved against the widget at each paint, so
 * none are stored.
 */
#include "QuarnoTirel/Visuals/TirelSegment.h"

#include "QuarnoTirel/Visuals/TirelFonts.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QPainter>
#include <QPainterPath>

namespace quarno {

TirelSegment::TirelSegment(const QString& text, QWidget* parent) : QToolButton(parent) {
    setText(text);
    setCheckable(true);
    setFont(TirelFonts::system(12, QFont::Medium));
    setCursor(Qt::PointingHandCursor);
}

// The label gets 8 pixels on either side: one 40 wide asks for 56 × 22.
QSize TirelSegment::sizeHint() const { return {fontMetrics().horizontalAdvance(text()) + 16, 22}; }

QColor TirelSegment::selectedFill(const QWidget& appearance) {
    return TirelPalette::withOpacity(TirelPalette::cpu().resolved(appearance), 0.32);
}

QColor TirelSegment::unselectedFill(const QWidget& appearance) {
    return TirelPalette::withOpacity(TirelPalette::primary().resolved(appearance), 0.06);
}

void TirelSegment::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the outline, 1 wide, inside the widget instead of half clipped at
    // its edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, 6, 6);
    QColor fill = isChecked() ? selectedFill(*this) : unselectedFill(*this);
    // Hover and press only strengthen an unchecked segment; a checked one keeps its tint.
    if (!isChecked() && (underMouse() || isDown()))
        fill = TirelPalette::withOpacity(TirelPalette::primary().resolved(*this), 0.12);
    painter.fillPath(shape, fill);
    if (hasFocus()) {
        painter.setPen(QPen(TirelPalette::cpu().resolved(*this), 1));
        painter.drawPath(shape);
    }
    painter.setPen(isChecked() ? TirelPalette::primary().resolved(*this) : TirelPalette::secondary().resolved(*this));
    painter.drawText(rect(), Qt::AlignCenter, text());
}

} // namespace quarno
