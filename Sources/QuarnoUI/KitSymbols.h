#pragma once

#include <QByteArray>
#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

namespace quarno::KitSymbols {

// The kit's bundled symbols by name ("waveform", "mic.fill", "mic.slash.fill"); empty when unknown.
QByteArray source(const QString& name);

// Draws the symbol into the rectangle, keeping its proportions; false when it is unknown.
bool draw(QPainter& painter, const QString& name, const QRectF& target);

// The symbol in one colour, `size` points square.
QPixmap pixmap(const QString& name, const QColor& color, int size, qreal devicePixelRatio = 1.0);

} // namespace quarno::KitSymbols
