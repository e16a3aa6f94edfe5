/*
 * Draws a rounded card in the surface colour, with a light tint of the card's own colour on top
 * while it is selected. The widget paints both layers through paint caches, which it clears on
 * hiding; the static paint draws the same two layers directly with a caller's painter. The setters
 * repaint only on a real change.
 */
#include "QuarnoTirel/Visuals/TirelCardSurface.h"

#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quarno {

TirelCardSurface::TirelCardSurface(bool selected, DynamicColor color, double opacity, QWidget* parent)
    : QWidget(parent), selected_(selected), color_(color), opacity_(opacity) {}

// The layout makes the card the parent of content, so content is deleted with it. The card itself
// has no parent yet: the caller must place or own it.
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

namespace {

void fillCard(QPainter& painter, const QRectF& bounds, const QColor& color) {
    QPainterPath shape;
    shape.addRoundedRect(bounds, TirelCardSurface::cornerRadius, TirelCardSurface::cornerRadius);
    // Saved and restored so that the caller's painter keeps its own antialiasing setting.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape, color);
    painter.restore();
}

} // namespace

void TirelCardSurface::paint(QPainter& painter, const QRectF& bounds, const QWidget& appearance, bool selected,
                             const DynamicColor& color, double opacity) {
    // The opacity applies to the surface alone; the tint stays at 0.065. Over an opaque surface, a
    // channel of 255 under a tint channel of 0 comes out near 238.
    fillCard(painter, bounds, TirelPalette::withOpacity(TirelPalette::surface().resolved(appearance), opacity));
    if (selected) fillCard(painter, bounds, TirelPalette::withOpacity(color.resolved(appearance), 0.065));
}

void TirelCardSurface::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The tint is a picture of its own: put down over the surface it blends exactly as drawn.
    const QColor surface = TirelPalette::withOpacity(TirelPalette::surface().resolved(*this), opacity_);
    surface_.paintRounded(painter, event->region(), size(), cornerRadius, surface);
    if (!selected_) {
        // An unselected card has no use for the tint's picture, so it is not kept until the next
        // selection.
        tint_.clear();
        return;
    }
    tint_.paintRounded(painter, event->region(), size(), cornerRadius,
                       TirelPalette::withOpacity(color_.resolved(*this), 0.065));
}

void TirelCardSurface::hideEvent(QHideEvent* event) {
    surface_.clear();
    tint_.clear();
    QWidget::hideEvent(event);
}

} // namespace quarno
