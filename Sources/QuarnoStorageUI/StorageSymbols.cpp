/*
 * Loads SVG symbols from the compiled-in resources, caches their source text, and renders them in
 * a requested colour and size. Only the source is cached; each pixmap is drawn anew.
 */
#include "QuarnoStorageUI/StorageSymbols.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

// Resources of a static library must be registered by name, outside any namespace.
static void registerStorageSymbols() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(StorageSymbols);
        return true;
    }();
    (void)registered;
}

namespace quarno::StorageSymbols {

namespace {

QString resourcePath(const QString& name) {
    return QStringLiteral(":/storage-symbols/") + name + QStringLiteral(".svg");
}

// The reference points into the cache, and a later insertion may move its entries, so copy it
// before the next call, as pixmap() does.
const QByteArray& source(const QString& name) {
    static QHash<QString, QByteArray> sources;
    auto found = sources.find(name);
    if (found != sources.end()) return *found;
    registerStorageSymbols();
    QFile file(resourcePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        // An unknown name is not cached, so its file is tried again each time. "doc" itself does
        // not fall back, which ends the recursion.
        if (name != QStringLiteral("doc")) return source(QStringLiteral("doc"));
        return *sources.insert(name, QByteArray());
    }
    return *sources.insert(name, file.readAll());
}

} // namespace

bool exists(const QString& name) {
    registerStorageSymbols();
    return QFile::exists(resourcePath(name));
}

QPixmap pixmap(const QString& name, const QColor& color, int size, qreal devicePixelRatio) {
    QByteArray svg = source(name);
    svg.replace("#000000", color.name(QColor::HexRgb).toLatin1());
    QSvgRenderer renderer(svg);
    const int pixels = qMax(1, qRound(size * devicePixelRatio));
    QPixmap result(pixels, pixels);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    // The hex colour name carries no alpha, so it is applied as opacity.
    painter.setOpacity(color.alphaF());
    renderer.render(&painter, QRectF(0, 0, pixels, pixels));
    painter.end();
    // Set after drawing, which works in raw pixels; set earlier, it would scale the drawing a
    // second time.
    result.setDevicePixelRatio(devicePixelRatio);
    return result;
}

QIcon icon(const QString& name, const QColor& color, int size) {
    QIcon result;
    result.addPixmap(pixmap(name, color, size, 1.0));
    result.addPixmap(pixmap(name, color, size, 2.0));
    return result;
}

} // namespace quarno::StorageSymbols
