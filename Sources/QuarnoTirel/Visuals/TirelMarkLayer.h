#pragma once

#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

namespace quarno {

// The marks of a history chart kept as a picture between samples. While the window only
// moves on, at the same length, size, scale and colours, the picture moves left by whole
// device pixels and only its two ends are drawn again: where readings left the window and
// where new ones came. Any other change draws it whole. Times are placed on whole-pixel
// steps of the window start, so both ways give the same picture. One picture per chart, the
// size of the area its marks may cover.
class TirelMarkLayer {
public:
    // One reading as its marks draw it: its time and a digest of everything else that shapes
    // them (values, the line from the reading before, a dot).
    struct Reading {
        qint64 time = 0; // milliseconds since the epoch
        std::size_t look = 0;
        bool operator==(const Reading&) const = default;
    };

    struct Frame {
        QRectF plot;      // the plot, in the painter's coordinates
        QRectF reachable; // where marks may draw: they are clipped to it
        qint64 lower = 0; // the window's start and length in milliseconds
        qint64 span = 1;
        double reach = 0; // how far one reading's marks reach beside its time
        QString style;    // everything else the picture depends on: scale, colours, widths
    };

    // Where a time lies across the plot, on whole device-pixel steps of the window start
    // (at most one device pixel left of the exact place).
    struct Placement {
        double left = 0;
        double pixelsPerMs = 0; // device pixels
        double anchor = 0;      // device pixels, whole
        double ratio = 1;

        double x(qint64 ms) const { return left + (static_cast<double>(ms) * pixelsPerMs - anchor) / ratio; }
        double x(const QDateTime& date) const { return x(date.toMSecsSinceEpoch()); }
    };

    // Draws, with times placed by `at`, the marks of the readings from `from` to `to`
    // (milliseconds, inclusive) and every line that joins them, in the order a whole
    // picture draws them.
    using Draw = std::function<void(QPainter& painter, const Placement& at, qint64 from, qint64 to)>;

    static Placement placement(const Frame& frame, double ratio);

    // Brings the picture up to date for `frame` and `readings` (oldest first) and paints it.
    void paint(QPainter& painter, const Frame& frame, std::vector<Reading> readings, const Draw& draw);
    // Forgets the picture (the next paint draws it whole).
    void clear();

    // How the last paint brought the picture up to date.
    enum class Update { none, whole, shifted };
    Update lastUpdate() const { return lastUpdate_; }

    // A digest of values, for a reading's look.
    static std::size_t digest(std::initializer_list<double> values);

private:
    bool sameStyle(const Frame& frame, double ratio) const;
    bool shift(const Frame& frame, const Placement& at, const std::vector<Reading>& readings, const Draw& draw);
    // Draws the device columns [from, to) again (all of them when `whole`, on a clear picture).
    void drawBand(const Placement& at, int from, int to, const Draw& draw, bool whole);
    QPointF origin() const; // the picture's top-left in the painter's coordinates

    QImage picture_;
    Frame frame_;
    double ratio_ = 0;
    QPoint devicePixels_; // the picture's top-left in device pixels
    Placement placed_;
    std::vector<Reading> readings_;
    QPainter::RenderHints hints_;
    Update lastUpdate_ = Update::none;
};

} // namespace quarno
