#include "QuarnoTirel/Visuals/TirelCanvas.h"

#include "QuarnoPlatform/AccessibilitySettings.h"
#include "QuarnoTirel/Visuals/TirelChartAccessible.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QPainter>
#include <QRadialGradient>

namespace quarno {

TirelCanvas::TirelCanvas(QWidget* parent) : TirelCanvas(AccessibilitySettings::shared(), parent) {}

TirelCanvas::TirelCanvas(AccessibilitySettings& accessibility, QWidget* parent)
    : QWidget(parent), accessibility_(accessibility) {
    TirelChartAccessible::install();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&accessibility_, &AccessibilitySettings::changed, this, qOverload<>(&QWidget::update));
}

bool TirelCanvas::showsGlow() const { return !accessibility_.reduceTransparency(); }

void TirelCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), TirelPalette::canvas().resolved(*this));
    if (!showsGlow()) return;
    QRadialGradient glow(QPointF(0, 0), glowRadius);
    const QColor cpu = TirelPalette::cpu().resolved(*this);
    glow.setColorAt(0, TirelPalette::withOpacity(cpu, 0.075));
    glow.setColorAt(1, TirelPalette::withOpacity(cpu, 0));
    painter.fillRect(QRectF(rect()) & QRectF(0, 0, glowRadius, glowRadius), glow);
}

} // namespace quarno
