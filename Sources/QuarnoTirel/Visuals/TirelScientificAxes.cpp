#include "QuarnoTirel/Visuals/TirelScientificAxes.h"

#include "QuarnoTirel/Visuals/TirelFonts.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"
#include "QuarnoTirel/Visuals/TirelTextLayouts.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace quarno {

namespace {

constexpr double labelGap = 4;
constexpr double gridWidth = 0.5;

QFont labelFont() { return TirelFonts::monospaced(10); }

// Every chart measures its axis labels at each paint, and they repeat from paint to paint:
// a label's advance is kept (a few hundred at most, all in the one label font).
// Painting runs on the main thread only; the cache is left to the end of the process, so no
// font outlives the application's font database.
double labelAdvance(const QFont& font, const QString& label) {
    struct Advances {
        QFont font;
        QHash<QString, double> byLabel;
    };
    static auto* cache = new Advances;
    if (!(font == cache->font) || cache->byLabel.size() > 512) {
        cache->byLabel.clear();
        cache->font = font;
    }
    if (const auto known = cache->byLabel.constFind(label); known != cache->byLabel.cend()) return *known;
    const double advance = QFontMetricsF(font).horizontalAdvance(label);
    cache->byLabel.insert(label, advance);
    return advance;
}

QPen dashed(const QColor& color) {
    QPen pen(color, gridWidth, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    // Qt measures dashes in pen widths: 3-point dashes and gaps.
    pen.setDashPattern({3 / gridWidth, 3 / gridWidth});
    pen.setDashOffset(0);
    return pen;
}

} // namespace

QStringList TirelScientificAxes::yLabels() const {
    QStringList labels;
    for (double tick : ticks) labels << ((std::isnan(tick) || !format) ? QString() : format(tick));
    return labels;
}

QStringList TirelScientificAxes::xLabels() const {
    return {TirelChartTexts::time(domain.at(0), domain), QString(), TirelChartTexts::time(domain.at(1), domain)};
}

QRectF TirelScientificAxes::plotArea(const QRectF& bounds) const {
    if (!enabled) return bounds;
    const QFont font = labelFont();
    const QFontMetricsF metrics(font);
    double labelWidth = 0;
    for (const QString& label : yLabels()) labelWidth = std::max(labelWidth, labelAdvance(font, label));
    const double left = labelWidth > 0 ? labelWidth + labelGap : 0;
    const double bottom = metrics.height() + 2;
    // Half a label above the top tick so its text stays inside the bounds.
    const double top = std::max(0.0, metrics.height() / 2 - plotPadding);
    return bounds.adjusted(left, top, -1, -bottom);
}

QPointF TirelScientificAxes::map(const QRectF& plot, double x, double y) {
    const double usable = std::max(plot.height() - 2 * plotPadding, 0.0);
    return {plot.left() + x * plot.width(), plot.bottom() - plotPadding - y * usable};
}

// The frame changes only with the plot's size, the ink and the ticks, while the marks on it
// change with every sample: it is drawn once into a cached picture (dashed lines are costly).
void TirelScientificAxes::paintFrame(QPainter& painter, const QRectF& plot, const QColor& primary) const {
    if (!enabled) return;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // A pixel of room around the plot for the border's half width.
    const QPointF origin(std::floor(plot.left()) - 1, std::floor(plot.top()) - 1);
    const QPointF offset = plot.topLeft() - origin;
    const QRectF local(offset, plot.size());
    QString key = QStringLiteral("tirel-axes:%1x%2+%3+%4:%5:%6")
                      .arg(plot.width())
                      .arg(plot.height())
                      .arg(offset.x())
                      .arg(offset.y())
                      .arg(primary.rgba())
                      .arg(ratio);
    for (double tick : ticks) key += u':' + QString::number(tick);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        const QSize pixels(static_cast<int>(std::ceil((local.right() + 1) * ratio)),
                           static_cast<int>(std::ceil((local.bottom() + 1) * ratio)));
        picture = QPixmap(pixels);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter cache(&picture);
        cache.setRenderHints(painter.renderHints());
        drawFrame(cache, local, primary);
        cache.end();
        QPixmapCache::insert(key, picture);
    }
    painter.drawPixmap(origin, picture);
}

void TirelScientificAxes::drawFrame(QPainter& painter, const QRectF& plot, const QColor& primary) const {
    painter.save();
    painter.fillRect(plot, TirelPalette::withOpacity(primary, 0.018));
    painter.setPen(dashed(TirelPalette::withOpacity(primary, 0.18)));
    for (double tick : ticks) {
        if (!std::isfinite(tick)) continue;
        const double y = map(plot, 0, tick).y();
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    painter.setPen(dashed(TirelPalette::withOpacity(primary, 0.14)));
    for (double x : {0.0, 0.5, 1.0}) {
        const double px = map(plot, x, 0).x();
        painter.drawLine(QPointF(px, plot.top()), QPointF(px, plot.bottom()));
    }
    painter.setPen(QPen(TirelPalette::withOpacity(primary, 0.1), gridWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);
    painter.restore();
}

void TirelScientificAxes::paintLabels(QPainter& painter, const QRectF& bounds, const QRectF& plot,
                                      const QColor& primary, TirelTextLayouts* layouts) const {
    if (!enabled) return;
    const auto text = [&](const QRectF& box, int alignment, const QString& label) {
        if (layouts) layouts->draw(painter, box, alignment, label);
        else painter.drawText(box, alignment, label);
    };
    const QFont font = labelFont();
    const QFontMetricsF metrics(font);
    painter.save();
    painter.setFont(font);
    painter.setPen(TirelPalette::withOpacity(primary, 0.72));
    const QStringList ys = yLabels();
    const double h = metrics.height();
    for (qsizetype i = 0; i < ys.size(); ++i) {
        if (ys[i].isEmpty() || !std::isfinite(ticks[static_cast<std::size_t>(i)])) continue;
        const double centre = map(plot, 0, ticks[static_cast<std::size_t>(i)]).y();
        const double top = std::clamp(centre - h / 2, bounds.top(), bounds.bottom() - h);
        text(QRectF(bounds.left(), top, plot.left() - bounds.left() - labelGap, h), Qt::AlignRight | Qt::AlignVCenter,
             ys[i]);
    }
    const QStringList xs = xLabels();
    const QRectF row(plot.left(), plot.bottom() + 2, plot.width(), h);
    text(row, Qt::AlignLeft | Qt::AlignTop, xs[0]);
    // Greedy collision resolution: the end label is dropped when it would overlap the start.
    if (labelAdvance(font, xs[0]) + labelAdvance(font, xs[2]) + 4 <= row.width())
        text(row, Qt::AlignRight | Qt::AlignTop, xs[2]);
    painter.restore();
}

} // namespace quarno
