/*
 * Draws a rounded track and over it a fill whose length follows the current value. setValue stores
 * new numbers and asks for a repaint, which reads the share through fraction, so a missing or
 * unusable value leaves the bare track.
 */
#include "QuarnoTirel/Visuals/TirelMeter.h"

#include "QuarnoTirel/Visuals/TirelChartAccessible.h"
#include "QuarnoTirel/Visuals/TirelGaugeGeometry.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QPainter>
#include <QPainterPath>

namespace quarno {

TirelMeter::TirelMeter(std::optional<double> value, double maximum, DynamicColor color, int height, QWidget* parent)
    : QWidget(parent), value_(value), maximum_(maximum), color_(color), height_(std::max(height, 1)) {
    TirelChartAccessible::install();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(height_);
}

void TirelMeter::setValue(std::optional<double> value, double maximum) {
    // Equal readings cost no repaint; NaN never equals itself, so it repaints each time.
    if (value == value_ && maximum == maximum_) return;
    value_ = value;
    maximum_ = maximum;
    update();
}

double TirelMeter::fraction() const { return TirelGaugeGeometry::meterFraction(value_, maximum_); }

QSize TirelMeter::sizeHint() const { return {120, height_}; }
// At this smallest size the track is a circle.
QSize TirelMeter::minimumSizeHint() const { return {height_, height_}; }

void TirelMeter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(rect());
    const double radius = track.height() / 2;
    QPainterPath trackShape;
    trackShape.addRoundedRect(track, radius, radius);
    painter.fillPath(trackShape, TirelPalette::withOpacity(TirelPalette::primary().resolved(*this), 0.09));
    const double filled = track.width() * fraction();
    if (filled <= 0) return;
    QPainterPath bar;
    // The horizontal radius shrinks with a short fill: on a track 10 high, a fill of 4 gets radii
    // 2 and 5 and becomes a narrow ellipse.
    bar.addRoundedRect(QRectF(track.left(), track.top(), filled, track.height()), std::min(radius, filled / 2), radius);
    painter.fillPath(bar, color_.resolved(*this));
}

} // namespace quarno
