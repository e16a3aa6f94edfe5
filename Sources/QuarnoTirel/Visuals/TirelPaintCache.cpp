#include "QuarnoTirel/Visuals/TirelPaintCache.h"

#include <QPainter>
#include <QRegion>

#include <cmath>

namespace quarno {

void TirelPaintCache::paint(QPainter& painter, const QRegion& region, QSize size, const QVariantList& looks,
                            const Draw& draw) {
    if (size.isEmpty()) return;
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels(static_cast<int>(std::ceil(size.width() * ratio)),
                       static_cast<int>(std::ceil(size.height() * ratio)));
    if (picture_.size() != pixels || picture_.devicePixelRatio() != ratio || looks != looks_) {
        if (picture_.size() != pixels) picture_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        picture_.setDevicePixelRatio(ratio);
        picture_.fill(Qt::transparent);
        QPainter on(&picture_);
        draw(on);
        looks_ = looks;
        ++drawn_;
    }
    eachRectangle(painter, region, [&] { painter.drawImage(QPointF(0, 0), picture_); });
}

void TirelPaintCache::clear() {
    picture_ = QImage();
    looks_.clear();
}

void TirelPaintCache::eachRectangle(QPainter& painter, const QRegion& region, const std::function<void()>& paint) {
    for (const QRect& rectangle : region) {
        painter.save();
        painter.setClipRect(rectangle, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        paint();
        painter.restore();
    }
}

} // namespace quarno
