/*
 * Draws named SVG symbols from the built-in resources in a given colour and size. The file
 * contents are kept in a hash and the rendered pictures in Qt's pixmap cache, so repeated paints
 * of the widget usually cost one lookup.
 */
#include "QuarnoTirel/Views/TirelSymbols.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

// Resources of a static library must be registered by name, outside any namespace.
static void registerTirelSymbols() {
    // The static initialiser runs once, however often this is called.
    static const bool registered = [] {
        Q_INIT_RESOURCE(TirelSymbols);
        return true;
    }();
    (void)registered;
}

namespace quarno {

namespace TirelSymbols {

namespace {

QString path(const QString& name) { return QStringLiteral(":/tirel-symbols/") + name + QStringLiteral(".svg"); }

QByteArray source(const QString& name) {
    static QHash<QString, QByteArray> cache;
    if (auto found = cache.constFind(name); found != cache.constEnd()) return *found;
    registerTirelSymbols();
    QFile file(path(name));
    QByteArray svg;
    if (file.open(QIODevice::ReadOnly)) {
        svg = file.readAll();
    } else if (name != QLatin1String("terminal")) {
        svg = source(QStringLiteral("terminal"));
    }
    // Fallback data is stored under the requested name, so a missing file is tried once.
    cache.insert(name, svg);
    return svg;
}

} // namespace

bool exists(const QString& name) {
    registerTirelSymbols();
    return QFile::exists(path(name));
}

QPixmap pixmap(const QString& name, const QColor& color, int size, qreal devicePixelRatio) {
    // Symbols are drawn on every repaint of their widgets: the rendered pictures are kept.
    const QString key =
        QStringLiteral("tirel-symbol:%1:%2:%3:%4").arg(name).arg(color.rgba()).arg(size).arg(devicePixelRatio);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached)) return cached;
    QByteArray svg = source(name);
    // Only black written as #000000 takes the colour. HexRgb leaves out the alpha, which the
    // painter's opacity applies below.
    svg.replace("#000000", color.name(QColor::HexRgb).toLatin1());
    // Size 16 at a ratio of 1.5 gives 24 pixels; at least one keeps the pixmap paintable.
    const int pixels = std::max(1, qRound(size * devicePixelRatio));
    QPixmap result(pixels, pixels);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(color.alphaF());
    QSvgRenderer(svg).render(&painter, QRectF(0, 0, pixels, pixels));
    painter.end();
    // Set after painting, because the drawing above is in device pixels.
    result.setDevicePixelRatio(devicePixelRatio);
    QPixmapCache::insert(key, result);
    return result;
}

} // namespace TirelSymbols

TirelSymbol::TirelSymbol(QString name, DynamicColor color, int size, QWidget* parent)
    : QWidget(parent), name_(std::move(name)), color_(color), size_(size) {
    setFixedSize(size_, size_);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TirelSymbol::setName(const QString& name) {
    if (name == name_) return;
    name_ = name;
    update();
}

void TirelSymbol::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, TirelSymbols::pixmap(name_, color_.resolved(*this), size_, devicePixelRatioF()));
}

} // namespace quarno
