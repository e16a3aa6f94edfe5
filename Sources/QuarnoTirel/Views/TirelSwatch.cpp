/*
 * Paints a rounded rectangle of fixed size in a colour that can change, repainting only when it
 * differs.
 */
#include "QuarnoTirel/Views/TirelSwatch.h"

#include <QPainter>

namespace quarno {

TirelSwatch::TirelSwatch(DynamicColor color, QSize size, double radius, QWidget* parent)
    : QWidget(parent), color_(color), radius_(radius) {
    setFixedSize(size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TirelSwatch::setColor(DynamicColor color) {
    if (color == color_) return;
    color_ = color;
    update();
}

void TirelSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Resolved at each paint, so a repaint uses the colour for the widget's current appearance.
    painter.setBrush(color_.resolved(*this));
    painter.drawRoundedRect(QRectF(rect()), radius_, radius_);
}

} // namespace quarno
