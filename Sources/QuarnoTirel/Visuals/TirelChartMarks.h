#pragma once

#include "QuarnoTirel/Visuals/TirelDateRange.h"
#include "QuarnoTirel/Visuals/TirelHistoryPoint.h"
#include "QuarnoTirel/Visuals/TirelMarkLayer.h"

#include <QColor>
#include <QRectF>

#include <limits>
#include <vector>

class QPainter;

namespace quarno::TirelChartMarks {

using Placement = TirelMarkLayer::Placement;

// The times whose marks are drawn, in milliseconds since the epoch, both ends included.
struct Times {
    qint64 from = std::numeric_limits<qint64>::min();
    qint64 to = std::numeric_limits<qint64>::max();
    bool contains(qint64 time) const { return time >= from && time <= to; }
};

// Where a point lies on the 0…1 square: time across the window, value over the maximum.
QPointF position(const TirelHistoryPoint& point, const TirelDateRange& domain, double maximum);

// Where marks may draw: the plot and a little room beside it for the caps and dots at its
// edges; far-off values are cut.
QRectF reachable(const QRectF& plot);

// One connected line per run; of a run that reaches beyond `times`, the lines among them.
void paintLines(QPainter& painter, const QRectF& plot, const Placement& at,
                const std::vector<TirelHistoryPoint>& points, double maximum, const QColor& color, double width,
                Times times = {});

// Dots on isolated runs and on the last point; `area` is the symbol's area in square points.
void paintDots(QPainter& painter, const QRectF& plot, const Placement& at, const std::vector<TirelHistoryPoint>& points,
               double maximum, const QColor& color, double area, double xOffset = 0, Times times = {});

// Bars from 0 to each value, `width` wide, centred `xOffset` beside the point's time.
void paintBars(QPainter& painter, const QRectF& plot, const Placement& at, const std::vector<TirelHistoryPoint>& points,
               double maximum, const QColor& color, double width, double xOffset, Times times = {});

// One bar, in a way whose parts drawn again match the whole.
void fillBar(QPainter& painter, const QRectF& bar, const QColor& color);

// The radius of a dot of `area` square points.
double dotRadius(double area);

// The readings of one or more series for a mark layer: per time, what the marks of every
// series look like there (value, whether a line comes from the point before, whether it has
// a dot), oldest first.
std::vector<TirelMarkLayer::Reading> readings(std::initializer_list<const std::vector<TirelHistoryPoint>*> series);

// The width of one series' bar when `seriesCount` series stand side by side: 0.8 of the
// median spacing between neighbouring times, shared between the series, at least 1.
double barWidth(const QRectF& plot, const std::vector<std::vector<TirelHistoryPoint>>& series,
                const TirelDateRange& domain, int seriesCount);

} // namespace quarno::TirelChartMarks
