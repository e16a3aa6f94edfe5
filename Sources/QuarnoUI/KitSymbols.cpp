/*
 * Loads bundled SVG symbols by name and paints them. The three functions build on each other:
 * source reads the resource, draw renders it and pixmap recolours the result. A failed lookup
 * travels up as empty bytes, then false, then a transparent pixmap.
 */
#include "QuarnoUI/KitSymbols.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

// Resources of a static library must be registered by name, outside any namespace.
static void registerKitSymbols() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(KitSymbols);
        return true;
    }();
    (void)registered;
}

namespace quarno::KitSymbols {

QByteArray source(const QString& name) {
    registerKitSymbols();
    QFile file(QStringLiteral(":/kit-symbols/") + name + QStringLiteral(".svg"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

bool draw(QPainter& painter, const QString& name, const QRectF& target) {
    const QByteArray svg = source(name);
    if (svg.isEmpty()) return false;
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) return false;
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    renderer.render(&painter, target);
    return true;
}

QPixmap pixmap(const QString& name, const QColor& color, int size, qreal devicePixelRatio) {
    // At least one pixel, so a zero size still gives a paintable pixmap; 44 points at ratio 2 give
    // 88 pixels.
    const int pixels = qMax(1, qRound(size * devicePixelRatio));
    QPixmap result(pixels, pixels);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    if (draw(painter, name, QRectF(0, 0, pixels, pixels))) {
        // SourceIn keeps the symbol's alpha and replaces its colours.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(QRectF(0, 0, pixels, pixels), color);
    }
    // The ratio follows the painting, because the rectangles above count raw pixels.
    painter.end();
    result.setDevicePixelRatio(devicePixelRatio);
    return result;
}

} // namespace quarno::KitSymbols
