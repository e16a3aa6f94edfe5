/*
 * Answers an icon's requests from a fixed set of pictures kept in order of area. actualSize and
 * pixmap both choose with bestFor and shrink with fitted, so the size announced is the size
 * delivered. paint goes through pixmap too, asking in device pixels.
 */
#include "QuarnoTirel/Shell/TirelTrayIconEngine.h"

#include <QPainter>

#include <algorithm>

namespace quarno {

TirelTrayIconEngine::TirelTrayIconEngine(std::vector<QPixmap> pixmaps) : pixmaps_(std::move(pixmaps)) {
    // Null pictures go first, so an empty list is the one sign of having nothing to draw.
    std::erase_if(pixmaps_, [](const QPixmap& pixmap) { return pixmap.isNull(); });
    std::stable_sort(pixmaps_.begin(), pixmaps_.end(), [](const QPixmap& a, const QPixmap& b) {
        return a.width() * a.height() < b.width() * b.height();
    });
}

// With squares of 16, 22 and 32 pixels, a request for 20x20 gets the 22 and one for 48x48 the 32.
// The pointer leads into pixmaps_, and the search relies on its order.
const QPixmap* TirelTrayIconEngine::bestFor(const QSize& size) const {
    if (pixmaps_.empty()) return nullptr;
    for (const QPixmap& pixmap : pixmaps_)
        if (pixmap.width() >= size.width() && pixmap.height() >= size.height()) return &pixmap;
    return &pixmaps_.back();
}

namespace {

// A picture's size made smaller to fit `size`, never larger.
QSize fitted(const QPixmap& picture, const QSize& size) {
    QSize actual = picture.size();
    // A 32x32 picture asked for at 24x20 becomes 20x20.
    if (actual.width() > size.width() || actual.height() > size.height()) actual.scale(size, Qt::KeepAspectRatio);
    return actual;
}

} // namespace

QSize TirelTrayIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    const QPixmap* best = bestFor(size);
    return best ? fitted(*best, size) : QSize();
}

QPixmap TirelTrayIconEngine::pixmap(const QSize& size, QIcon::Mode, QIcon::State) {
    const QPixmap* best = bestFor(size);
    if (!best) return {};
    const QSize actual = fitted(*best, size);
    if (actual == best->size()) return *best;
    return best->scaled(actual, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void TirelTrayIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) {
    // On a screen with a ratio of 2, a 22x22 rectangle asks for 44x44 pixels; asking for 22x22
    // would give a blurred, enlarged picture.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QPixmap picture = pixmap(rect.size() * ratio, mode, state);
    if (!picture.isNull()) painter->drawPixmap(rect, picture);
}

QList<QSize> TirelTrayIconEngine::availableSizes(QIcon::Mode, QIcon::State) {
    QList<QSize> sizes;
    for (const QPixmap& pixmap : pixmaps_) sizes.append(pixmap.size());
    return sizes;
}

QIconEngine* TirelTrayIconEngine::clone() const { return new TirelTrayIconEngine(pixmaps_); }

QString TirelTrayIconEngine::key() const { return QStringLiteral("TirelTrayIconEngine"); }

bool TirelTrayIconEngine::isNull() { return pixmaps_.empty(); }

} // namespace quarno
