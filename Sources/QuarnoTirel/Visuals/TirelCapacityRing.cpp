/*
 * Draws a ring of shares around two centred lines of text. setContent stores new content, renews
 * the accessible name and asks for a repaint, or does nothing when all of it is unchanged.
 * paintEvent then layers a faint full track, the arcs computed by arcs(), and the value above its
 * label. The track comes from Qt's application-wide pixmap cache, while arcs and text are drawn on
 * each paint.
 */
#include "QuarnoTirel/Visuals/TirelCapacityRing.h"

#include "QuarnoTirel/Visuals/TirelAccessibleText.h"

#include "QuarnoTirel/Visuals/TirelFonts.h"
#include "QuarnoTirel/Visuals/TirelGaugeGeometry.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

#include <cmath>

namespace quarno {

namespace {

// The circle's outline lies 7 pixels inside the widget and the 12-pixel stroke extends 6 to either
// side, so the ring covers the band from 1 to 13 pixels from the edge and is not clipped.
constexpr double padding = 7;
constexpr double stroke = 12;

} // namespace

TirelCapacityRing::TirelCapacityRing(std::vector<TirelRingSegment> segments, std::optional<double> total, QString value,
                                     QString label, QWidget* parent)
    : QWidget(parent) {
    setFixedSize(side, side);
    setContent(std::move(segments), total, std::move(value), std::move(label));
}

void TirelCapacityRing::setContent(std::vector<TirelRingSegment> segments, std::optional<double> total, QString value,
                                   QString label) {
    const auto sameSegments = [&] {
        return std::equal(segments.begin(), segments.end(), segments_.begin(), segments_.end(),
                          [](const TirelRingSegment& a, const TirelRingSegment& b) {
                              return a.value == b.value && a.color == b.color;
                          });
    };
    // Compared before the moves below empty the arguments; the segments come last because theirs
    // is the longest comparison.
    if (total == total_ && value == value_ && label == label_ && sameSegments()) return;
    segments_ = std::move(segments);
    total_ = total;
    value_ = std::move(value);
    label_ = std::move(label);
    // Reads the members, as the parameters have been moved from by now.
    TirelAccessibleText::setName(this, tr("%1: %2", "a ring's label and value").arg(label_, value_));
    update();
}

std::vector<TirelCapacityRing::Arc> TirelCapacityRing::arcs() const {
    std::vector<Arc> result;
    // Written as a negated comparison so that a NaN total gives no arcs either.
    if (!total_ || !(*total_ > 0)) return result;
    std::vector<double> values;
    for (const TirelRingSegment& segment : segments_) values.push_back(segment.value);
    // An arc ends at the fraction where the next one starts, so neighbours meet without a gap.
    for (std::size_t i = 0; i < segments_.size(); ++i)
        result.push_back({TirelGaugeGeometry::ringFraction(values, total_, i),
                          TirelGaugeGeometry::ringFraction(values, total_, i + 1), segments_[i].color});
    return result;
}

void TirelCapacityRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The stroke is centred on the circle inside the padding.
    const QRectF circle = QRectF(0, 0, side, side).adjusted(padding, padding, -padding, -padding);
    painter.setBrush(Qt::NoBrush);
    // The track never changes with the values: a wide antialiased circle is drawn once.
    const QColor track = TirelPalette::withOpacity(TirelPalette::primary().resolved(*this), 0.09);
    const qreal ratio = devicePixelRatioF();
    // Colour and pixel ratio are all that varies in the track, so rings that agree on both share
    // one picture. At a ratio of 2 it is 240 × 240 device pixels, still drawn in the widget's own
    // coordinates.
    const QString key = QStringLiteral("tirel-ring-track:%1:%2").arg(track.rgba()).arg(ratio);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = QPixmap(QSize(side, side) * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter cache(&picture);
        cache.setRenderHint(QPainter::Antialiasing);
        cache.setBrush(Qt::NoBrush);
        cache.setPen(QPen(track, stroke));
        cache.drawEllipse(circle);
        // Painting must be finished before the pixmap is handed to the cache. Should the cache
        // refuse it, the local copy is still drawn below.
        cache.end();
        QPixmapCache::insert(key, picture);
    }
    painter.drawPixmap(0, 0, picture);
    for (const Arc& arc : arcs()) {
        // Skips empty shares, and NaN fractions with them.
        if (!(arc.to > arc.from)) continue;
        // Flat caps end exactly at the fraction; round ones would reach 6 pixels into the
        // neighbouring share.
        painter.setPen(QPen(arc.color.resolved(*this), stroke, Qt::SolidLine, Qt::FlatCap));
        // Qt counts angles counter-clockwise from three o'clock in sixteenths of a degree.
        const int start = static_cast<int>(std::lround((90.0 - 360.0 * arc.from) * 16));
        // Negative spans run clockwise. An arc from 0.25 to 0.5 starts at (90 - 90) * 16 = 0,
        // three o'clock, and spans -1440, a quarter turn down to six o'clock.
        const int span = -static_cast<int>(std::lround(360.0 * (arc.to - arc.from) * 16));
        painter.drawArc(circle, start, span);
    }

    const QFont valueFont = TirelFonts::system(21, QFont::DemiBold);
    const QFont labelFont = TirelFonts::system(12);
    const int valueHeight = QFontMetrics(valueFont).height();
    const int labelHeight = QFontMetrics(labelFont).height();
    // Centres both lines and their 3-pixel gap as one block: heights of 25 and 15 make 43, so the
    // block starts at 38.5.
    const double top = (side - (valueHeight + 3 + labelHeight)) / 2.0;
    // 120 - 2 * 19 = 82 pixels for the text, 6 short of the ring's inner edge on either side;
    // longer text is elided.
    const double inner = side - 2 * (padding + stroke);
    const QRectF valueRect((side - inner) / 2, top, inner, valueHeight);
    painter.setFont(valueFont);
    painter.setPen(TirelPalette::primary().resolved(*this));
    painter.drawText(valueRect, Qt::AlignCenter,
                     QFontMetrics(valueFont).elidedText(value_, Qt::ElideRight, int(inner)));
    painter.setFont(labelFont);
    painter.setPen(TirelPalette::secondary().resolved(*this));
    painter.drawText(QRectF(valueRect.left(), valueRect.bottom() + 3, inner, labelHeight), Qt::AlignCenter,
                     QFontMetrics(labelFont).elidedText(label_, Qt::ElideRight, int(inner)));
}

} // namespace quarno
