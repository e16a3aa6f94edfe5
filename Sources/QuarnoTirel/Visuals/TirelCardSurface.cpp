#include "QuarnoTirel/Visuals/TirelCardSurface.h"

#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quarno {

TirelCardSurface::TirelCardSurface(bool selected, DynamicColor color, double opacity, QWidget* parent)
    : QWidget(parent), selected_(selected), color_(color), opacity_(opacity) {}

TirelCardSurface* TirelCardSurface::wrap(QWidget* content, bool selected, DynamicColor color, double opacity) {
    auto* card = new TirelCardSurface(selected, color, opacity);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    return card;
}

void TirelCardSurface::setSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    update();
}

void TirelCardSurface::setOpacity(double opacity) {
    if (opacity == opacity_) return;
    opacity_ = opacity;
    update();
}

void TirelCardSurface::paint(QPainter& painter, const QRectF& bounds, const QWidget& appearance, bool selected,
                             const DynamicColor& color, double opacity) {
    QPainterPath shape;
    shape.addRoundedRect(bounds, cornerRadius, cornerRadius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape, TirelPalette::withOpacity(TirelPalette::surface().resolved(appearance), opacity));
    if (selected) painter.fillPath(shape, TirelPalette::withOpacity(color.resolved(appearance), 0.065));
    painter.restore();
}

void TirelCardSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, QRectF(rect()), *this, selected_, color_, opacity_);
}

} // namespace quarno
