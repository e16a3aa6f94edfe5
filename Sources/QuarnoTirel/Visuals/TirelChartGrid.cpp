/*
 * Draws a faint square grid, either as a widget of its own or into a rectangle of another painter.
 * The widget passes its own bounds and resolved colour to the same static routine that outside
 * callers use.
 */
#include "QuarnoTirel/Visuals/TirelChartGrid.h"

#include "QuarnoTirel/Visuals/TirelChartAccessible.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QPainter>
#include <QPainterPath>

namespace quarno {

TirelChartGrid::TirelChartGrid(QWidget* parent) : QWidget(parent) {
    // Registers the factory that keeps this grid out of the accessible tree.
    TirelChartAccessible::install();
    // Clicks and hovering pass through to whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// A width of 40 gives lines at 0, 16 and 32; 48 adds one at 48. A negative size gives none.
TirelChartGrid::Lines TirelChartGrid::lines(double width, double height) {
    Lines result;
    for (double x = 0; x <= width; x += 16) result.x.push_back(x);
    for (double y = 0; y <= height; y += 16) result.y.push_back(y);
    return result;
}

void TirelChartGrid::paint(QPainter& painter, const QRectF& bounds, const QColor& primary) {
    const Lines grid = lines(bounds.width(), bounds.height());
    QPainterPath path;
    for (double x : grid.x) {
        path.moveTo(bounds.left() + x, bounds.top());
        path.lineTo(bounds.left() + x, bounds.bottom());
    }
    for (double y : grid.y) {
        path.moveTo(bounds.left(), bounds.top() + y);
        path.lineTo(bounds.right(), bounds.top() + y);
    }
    const QColor ink = TirelPalette::withOpacity(primary, 0.045);
    painter.save();
    // Intersecting keeps the caller's own clip in force. It also cuts the outer half of lines that
    // lie right on an edge.
    painter.setClipRect(bounds, Qt::IntersectClip);
    painter.setPen(QPen(ink, 0.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

void TirelChartGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter, QRectF(rect()), TirelPalette::primary().resolved(*this));
}

} // namespace quarno
