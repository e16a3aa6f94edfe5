/*
 * Paints an opaque window background through a paint cache, with a radial glow fading out from the
 * top-left corner when transparency is allowed. Each paint resolves the colours and the glow
 * setting afresh and passes them to the cache along with the drawing code. A change in the
 * accessibility settings triggers a repaint, and hiding the widget clears the cache.
 */
#include "QuarnoTirel/Visuals/TirelCanvas.h"

#include "QuarnoPlatform/AccessibilitySettings.h"
#include "QuarnoTirel/Visuals/TirelChartAccessible.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace quarno {

TirelCanvas::TirelCanvas(QWidget* parent) : TirelCanvas(AccessibilitySettings::shared(), parent) {}

TirelCanvas::TirelCanvas(AccessibilitySettings& accessibility, QWidget* parent)
    : QWidget(parent), accessibility_(accessibility) {
    TirelChartAccessible::install();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // It covers every pixel: what lies under it (the window's own background) is not painted.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&accessibility_, &AccessibilitySettings::changed, this, qOverload<>(&QWidget::update));
}

bool TirelCanvas::showsGlow() const { return !accessibility_.reduceTransparency(); }

void TirelCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QColor canvas = TirelPalette::canvas().resolved(*this);
    const bool glows = showsGlow();
    const QColor cpu = TirelPalette::cpu().resolved(*this);
    // A glow only near the top-left corner: the picture holds that corner, the rest is filled.
    const QRect glowArea =
        glows ? rect() & QRect(0, 0, static_cast<int>(std::ceil(glowRadius)), static_cast<int>(std::ceil(glowRadius)))
              : QRect();
    // In a 1000 × 700 window the picture is 520 × 520 and the remaining region is a flat fill;
    // without a glow the area is empty and the fill covers the whole widget. The cpu colour is
    // passed only with a glow, since the plain background does not depend on it.
    picture_.paint(painter, event->region(), glowArea.size(), {canvas, glows, glows ? cpu : QColor()},
                   [&](QPainter& picture) {
                       // The solid fill comes first: the glow is translucent, and the widget has
                       // promised Qt to cover its pixels.
                       picture.fillRect(rect(), canvas);
                       if (!glows) return;
                       QRadialGradient glow(QPointF(0, 0), glowRadius);
                       glow.setColorAt(0, TirelPalette::withOpacity(cpu, 0.075));
                       // The same colour at zero opacity lets the glow fade without shifting its
                       // hue: halfway out, at 260 pixels, the opacity is about 0.0375.
                       glow.setColorAt(1, TirelPalette::withOpacity(cpu, 0));
                       picture.fillRect(QRectF(rect()) & QRectF(0, 0, glowRadius, glowRadius), glow);
                   },
                   {QRegion(rect()).subtracted(glowArea), canvas});
}

void TirelCanvas::hideEvent(QHideEvent* event) {
    picture_.clear();
    QWidget::hideEvent(event);
}

} // namespace quarno
