/*
 * Keeps a picture of a widget's unchanging drawing and puts it down again at each paint, filling
 * areas of one colour directly instead of blending them. Both paint and paintRounded go through
 * prepare, which draws the picture when its key (pixel size, ratio and looks) has changed and
 * records which plain area the pixels bear out. The output is then split into single rectangles,
 * each with its own clip, and tall fills into bands. Rounded surfaces share one small picture of
 * their corners where they can.
 */
#include "QuarnoTirel/Visuals/TirelPaintCache.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <utility>

namespace quarno {

namespace {

// The raster engine blends up to 95 spans on the calling thread; a band's rows are one span each.
constexpr int bandRows = 64;

} // namespace

// The key does not include draw or plain: a change in either alone leaves the old picture in
// place. Whatever affects them must therefore show in the size, the ratio or the looks.
void TirelPaintCache::prepare(double ratio, QSize size, const QVariantList& looks, const Draw& draw,
                              const Plain& plain) {
    // Rounded up so that a part pixel at the edge is still covered: a width of 101 at ratio 1.5 is
    // 151.5 and takes 152 pixels.
    const QSize pixels(static_cast<int>(std::ceil(size.width() * ratio)),
                       static_cast<int>(std::ceil(size.height() * ratio)));
    // An empty size has no picture to check, so the plain area is taken as given.
    if (pixels.isEmpty()) {
        picture_ = QImage();
        looks_ = looks;
        plain_ = plain;
    } else if (picture_.size() != pixels || picture_.devicePixelRatio() != ratio || looks != looks_) {
        // A change of looks alone reuses the image's memory, which is why it is cleared below
        // before drawing.
        if (picture_.size() != pixels)
            picture_ =
                QImage(pixels, kind_ == Kind::opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        // Set before the painter opens, so that draw works in logical coordinates; isPlain reads
        // the ratio from the picture too.
        picture_.setDevicePixelRatio(ratio);
        picture_.fill(Qt::transparent);
        QPainter on(&picture_);
        draw(on);
        // Drawing has to be finished before isPlain reads the pixels.
        on.end();
        looks_ = looks;
        // Beyond the picture the colour is all there is.
        plain_ = {isPlain(plain) ? plain.area : plain.area.subtracted(QRect(QPoint(0, 0), size)), plain.color};
        ++drawn_;
    }
}

void TirelPaintCache::paint(QPainter& painter, const QRegion& region, QSize size, const QVariantList& looks,
                            const Draw& draw, const Plain& plain) {
    prepare(painter.device() ? painter.device()->devicePixelRatioF() : 1.0, size, looks, draw, plain);
    for (const QRect& rectangle : region) {
        // Each rectangle is divided in two with no overlap: the plain part is filled and the rest
        // takes the picture. A translucent colour would come out too strong if both covered a
        // pixel.
        const QRegion filled = plain_.area.intersected(rectangle);
        if (!picture_.isNull())
            eachRectangle(painter, QRegion(rectangle).subtracted(filled),
                          [&] { painter.drawImage(QPointF(0, 0), picture_); });
        for (const QRect& part : filled) fillInBands(painter, part, plain_.color);
    }
}

void TirelPaintCache::paintRounded(QPainter& painter, const QRegion& region, QSize size, double radius,
                                   const QColor& color) {
    const auto drawRounded = [&](QSize extent) {
        return [&, extent](QPainter& on) {
            on.setRenderHint(QPainter::Antialiasing);
            QPainterPath shape;
            shape.addRoundedRect(QRectF(QPointF(0, 0), extent), radius, radius);
            on.fillPath(shape, color);
        };
    };
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // A radius of 20 gives corners of 20 and a picture 41 wide and high, whose middle row and
    // column are the plain area to check.
    const int corner = static_cast<int>(std::ceil(radius));
    // With a row and a column of the colour between the corners, so that the inside can be checked.
    const int side = 2 * corner + 1;
    const QSize corners(side, side);
    const QRect whole(QPoint(0, 0), size);
    const bool byCorners = ratio == std::round(ratio) && corner > 0 && size.width() >= side && size.height() >= side;
    if (byCorners) {
        prepare(ratio, corners, {color, radius}, drawRounded(corners),
                {insideRounded(QRect(QPoint(0, 0), corners), radius), color});
        // The small picture's inside is the colour, so the whole inside is.
        if (!plain_.area.isEmpty()) {
            const QRegion inside = insideRounded(whole, radius);
            // For a width of 200 and a radius of 20, the right corners start at 180 and the
            // picture is put at 200 − 41 = 159, so its columns 21 to 40 land on 180 to 199.
            const int right = size.width() - corner;
            const int bottom = size.height() - corner;
            // Each corner's square and where the small picture goes for its quarter to land there.
            const std::pair<QRect, QPoint> quarters[] = {
                {QRect(0, 0, corner, corner), QPoint(0, 0)},
                {QRect(right, 0, corner, corner), QPoint(size.width() - side, 0)},
                {QRect(0, bottom, corner, corner), QPoint(0, size.height() - side)},
                {QRect(right, bottom, corner, corner), QPoint(size.width() - side, size.height() - side)},
            };
            for (const QRect& rectangle : region) {
                for (const QRect& part : inside.intersected(rectangle)) fillInBands(painter, part, color);
                for (const auto& quarter : quarters)
                    if (const QRect part = quarter.first.intersected(rectangle); !part.isEmpty())
                        eachRectangle(painter, QRegion(part),
                                      [&] { painter.drawImage(QPointF(quarter.second), picture_); });
            }
            return;
        }
    }
    // Reached at a fractional ratio, with no radius, for a size too small to hold the corner
    // picture, or when that picture's inside was not the expected colour.
    paint(painter, region, size, {color, radius}, drawRounded(size), {insideRounded(whole, radius), color});
}

// The union of a full-width band and a full-height one. For 200 × 100 and a radius of 20 these are
// rows 20 to 79 and columns 20 to 179, leaving out four squares of 20.
QRegion TirelPaintCache::insideRounded(const QRect& bounds, double radius) {
    const int corner = static_cast<int>(std::ceil(radius));
    return QRegion(bounds.adjusted(0, corner, 0, -corner)).united(bounds.adjusted(corner, 0, -corner, 0));
}

bool TirelPaintCache::isPlain(const Plain& plain) const {
    // Whole device pixels only: at a fractional ratio a logical rectangle's edge cuts pixels.
    const double ratio = picture_.devicePixelRatio();
    if (plain.area.isEmpty() || ratio != std::round(ratio)) return false;
    // The pixel a fill of the colour leaves on a clear picture.
    QImage probe(1, 1, picture_.format());
    // Made in the picture's own format, so that premultiplying and rounding give the same pixel
    // value as in the picture. The temporary painter ends with its statement, before the pixel is
    // read.
    probe.fill(Qt::transparent);
    QPainter(&probe).fillRect(0, 0, 1, 1, plain.color);
    const QRgb expected = *reinterpret_cast<const QRgb*>(probe.constScanLine(0));
    const int scale = static_cast<int>(ratio);
    for (const QRect& logical : plain.area) {
        // Scaled to device pixels and cut to the picture: at ratio 2 a column at 20, 1 wide,
        // becomes pixels 40 and 41. Parts beyond the picture have nothing to compare and are
        // skipped.
        const QRect area = QRect(logical.topLeft() * scale, logical.size() * scale).intersected(picture_.rect());
        if (area.isEmpty()) continue;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(picture_.constScanLine(y));
            // QRect's right edge is inclusive, hence the + 1 for the end of the range.
            if (!std::all_of(row + area.left(), row + area.right() + 1, [&](QRgb pixel) { return pixel == expected; }))
                return false;
        }
    }
    return true;
}

// The next paint of a size that isn't empty finds no picture of that size and draws it again.
void TirelPaintCache::clear() {
    picture_ = QImage();
    looks_.clear();
    plain_ = {};
}

void TirelPaintCache::eachRectangle(QPainter& painter, const QRegion& region, const std::function<void()>& paint) {
    for (const QRect& rectangle : region) {
        // Saved and restored for each rectangle, as clips would otherwise intersect one another
        // and leave nothing for the next.
        painter.save();
        painter.setClipRect(rectangle, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        paint();
        painter.restore();
    }
}

// A rectangle 150 rows tall becomes bands of 64, 64 and 22. They meet without overlapping, so a
// translucent colour shows no seams.
void TirelPaintCache::fillInBands(QPainter& painter, const QRect& rectangle, const QColor& color) {
    eachRectangle(painter, QRegion(rectangle), [&] {
        for (int top = rectangle.top(); top <= rectangle.bottom(); top += bandRows)
            painter.fillRect(
                QRect(rectangle.left(), top, rectangle.width(), std::min(bandRows, rectangle.bottom() + 1 - top)),
                color);
    });
}

} // namespace quarno
