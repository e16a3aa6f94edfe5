/*
 * Caches a chart's marks as an image and reuses its middle while the time window advances. paint
 * computes the placement of times, then lets shift try to move the old picture and redraw its
 * ends; when shift refuses, the whole picture is drawn. Both ways go through drawBand, which calls
 * the caller's draw function on a scratch image and copies columns back. The frame, placement and
 * readings of the last paint are kept, because the next shift is measured against them.
 */
#include "QuarnoTirel/Visuals/TirelMarkLayer.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace quarno {

TirelMarkLayer::Placement TirelMarkLayer::placement(const Frame& frame, double ratio) {
    Placement at;
    at.ratio = ratio;
    at.left = frame.plot.left();
    at.pixelsPerMs = frame.plot.width() * ratio / static_cast<double>(std::max<qint64>(frame.span, 1));
    // The window start is rounded up to a whole device pixel. At 0.0105 pixels per ms a start of
    // 1000 ms lies at 10.5 and anchors at 11, so a reading at 2000 ms lands on 10 instead of 10.5.
    at.anchor = std::ceil(static_cast<double>(frame.lower) * at.pixelsPerMs);
    return at;
}

std::size_t TirelMarkLayer::digest(std::initializer_list<double> values) {
    // Starting from the count and mixing in one value after another makes the digest depend on the
    // number and order of the values.
    std::size_t seed = values.size();
    for (double value : values) seed ^= std::hash<double>{}(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    return seed;
}

void TirelMarkLayer::clear() {
    picture_ = QImage();
    readings_.clear();
}

// The window start is left out on purpose: a change of it alone is what shift handles.
bool TirelMarkLayer::sameStyle(const Frame& frame, double ratio) const {
    return !picture_.isNull() && ratio == ratio_ && frame.plot == frame_.plot && frame.reachable == frame_.reachable &&
           frame.span == frame_.span && frame.reach == frame_.reach && frame.style == frame_.style;
}

QPointF TirelMarkLayer::origin() const { return QPointF(devicePixels_) / ratio_; }

void TirelMarkLayer::paint(QPainter& painter, const Frame& frame, std::vector<Reading> readings, const Draw& draw) {
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const Placement at = placement(frame, ratio);
    // Set before shift, since drawBand paints with these hints.
    hints_ = painter.renderHints();
    // shift needs the old frame_ to see which way the window moved, so frame_ is replaced only
    // afterwards.
    if (sameStyle(frame, ratio) && shift(frame, at, readings, draw)) {
        frame_ = frame;
    } else {
        ratio_ = ratio;
        frame_ = frame;
        const QRectF& area = frame.reachable;
        // Edges round outwards to cover partial pixels: at ratio 1.5, an area from 10.5 to 100.5
        // takes device columns 15 up to 151, 136 in all.
        devicePixels_ =
            QPoint(static_cast<int>(std::floor(area.left() * ratio)), static_cast<int>(std::floor(area.top() * ratio)));
        const QSize size(static_cast<int>(std::ceil(area.right() * ratio)) - devicePixels_.x(),
                         static_cast<int>(std::ceil(area.bottom() * ratio)) - devicePixels_.y());
        if (size.width() <= 0 || size.height() <= 0) {
            clear();
            return;
        }
        if (picture_.size() != size) picture_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        picture_.setDevicePixelRatio(ratio);
        picture_.fill(Qt::transparent);
        drawBand(at, 0, picture_.width(), draw, true);
        lastUpdate_ = Update::whole;
    }
    // Stored after the update, because shift measures its movement from the previous placement.
    placed_ = at;
    readings_ = std::move(readings);
    painter.drawImage(origin(), picture_);
}

bool TirelMarkLayer::shift(const Frame& frame, const Placement& at, const std::vector<Reading>& readings,
                           const Draw& draw) {
    if (frame.lower < frame_.lower || readings.empty() || readings_.empty() || !(at.pixelsPerMs > 0)) return false;
    // Both anchors are whole, so the difference is an exact number of columns. From a full width
    // on, no old column remains to reuse.
    const double moved = at.anchor - placed_.anchor;
    if (moved < 0 || moved >= picture_.width()) return false;
    if (moved == 0 && readings == readings_) {
        lastUpdate_ = Update::none;
        return true;
    }

    // The readings both pictures hold must keep their times and looks, except at the two ends.
    const auto kept = std::find_if(readings_.begin(), readings_.end(),
                                   [&](const Reading& was) { return was.time >= readings.front().time; });
    if (kept == readings_.end() || kept->time != readings.front().time) return false;
    const auto offset = static_cast<std::size_t>(kept - readings_.begin());
    const std::size_t common = std::min(readings_.size() - offset, readings.size());
    std::ptrdiff_t first = -1;
    std::ptrdiff_t last = -1;
    bool changedAfterFirst = false;
    // Changed looks may stand only before and after one unbroken run of equal ones, which first
    // and last enclose. Changed, same, same, changed gives 1 and 2; a change between two equal
    // readings forces a whole drawing.
    for (std::size_t i = 0; i < common; ++i) {
        const Reading& was = readings_[offset + i];
        if (was.time != readings[i].time) return false;
        if (was.look == readings[i].look) {
            if (changedAfterFirst) return false;
            if (first < 0) first = static_cast<std::ptrdiff_t>(i);
            last = static_cast<std::ptrdiff_t>(i);
        } else if (first >= 0) {
            changedAfterFirst = true;
        }
    }
    if (first < 0) return false;

    const double reach = frame.reach * at.ratio + 2;
    const auto deviceX = [&](qint64 time) { return at.x(time) * at.ratio - devicePixels_.x(); };
    // Columns from leftEnd up to rightStart are reused. The reach keeps the marks of the outermost
    // unchanged readings, which may touch altered neighbours, inside the redrawn bands.
    const int leftEnd = static_cast<int>(std::ceil(deviceX(readings[static_cast<std::size_t>(first)].time) + reach));
    const int rightStart = static_cast<int>(std::floor(deviceX(readings[static_cast<std::size_t>(last)].time) - reach));
    if (leftEnd >= rightStart) return false;

    const int dx = static_cast<int>(moved);
    if (dx > 0) {
        const int width = picture_.width();
        const std::size_t keptBytes = static_cast<std::size_t>(width - dx) * 4;
        for (int y = 0; y < picture_.height(); ++y) {
            uchar* row = picture_.scanLine(y);
            // Source and target overlap, hence memmove. A pixel takes 4 bytes, and the dx columns
            // freed on the right become transparent.
            std::memmove(row, row + static_cast<std::size_t>(dx) * 4, keptBytes);
            std::memset(row + keptBytes, 0, static_cast<std::size_t>(dx) * 4);
        }
    }
    // When leftEnd is below 0 or rightStart beyond the width, the band is empty and drawBand skips
    // it.
    drawBand(at, 0, std::max(leftEnd, 0), draw, false);
    drawBand(at, std::min(rightStart, picture_.width()), picture_.width(), draw, false);
    lastUpdate_ = Update::shifted;
    return true;
}

void TirelMarkLayer::drawBand(const Placement& at, int from, int to, const Draw& draw, bool whole) {
    if (to <= from) return;
    const double ratio = at.ratio;
    const auto paintOn = [&](QImage& image, int firstColumn, qint64 since, qint64 until) {
        QPainter painter(&image);
        painter.setRenderHints(hints_);
        painter.translate(-QPointF(devicePixels_.x() + firstColumn, devicePixels_.y()) / ratio);
        painter.setClipRect(frame_.reachable);
        draw(painter, at, since, until);
    };
    // The rasteriser shades the pixels at the edge of its picture or clip a little differently
    // from the same pixels drawn inside: every band, the whole picture too, is drawn a few
    // pixels wider on a scratch picture and only its own columns are taken.
    constexpr int margin = 4;
    // Columns 0 to 20 are drawn on a scratch picture from -4 to 24, so column 0 is later read from
    // scratch column 4.
    const int scratchFrom = from - margin;
    const int scratchTo = to + margin;
    QImage scratch(scratchTo - scratchFrom, picture_.height(), QImage::Format_ARGB32_Premultiplied);
    scratch.setDevicePixelRatio(ratio);
    scratch.fill(Qt::transparent);
    if (whole) {
        paintOn(scratch, scratchFrom, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
    } else {
        // The times whose marks can touch the scratch picture.
        const double reach = frame_.reach * ratio + 2;
        // The inverse of Placement::x, from a picture column back to milliseconds. It divides by
        // pixelsPerMs, which shift has checked to be above 0.
        const auto timeAt = [&](double deviceX) {
            return ((deviceX + devicePixels_.x()) / ratio - at.left) * ratio / at.pixelsPerMs +
                   at.anchor / at.pixelsPerMs;
        };
        // One more millisecond at each end absorbs rounding in the conversion.
        paintOn(scratch, scratchFrom, static_cast<qint64>(std::floor(timeAt(scratchFrom - reach))) - 1,
                static_cast<qint64>(std::ceil(timeAt(scratchTo + reach))) + 1);
    }
    // The copy replaces pixels instead of blending, so old marks in the band vanish without being
    // cleared first.
    const auto bytes = static_cast<std::size_t>(to - from) * 4;
    for (int y = 0; y < picture_.height(); ++y)
        std::memcpy(picture_.scanLine(y) + static_cast<std::size_t>(from) * 4,
                    scratch.constScanLine(y) + static_cast<std::size_t>(from - scratchFrom) * 4, bytes);
}

} // namespace quarno
