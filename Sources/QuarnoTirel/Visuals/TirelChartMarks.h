#pragma once

#include "QuarnoTirel/Visuals/TirelDateRange.h"
#include "QuarnoTirel/Visuals/TirelHistoryPoint.h"

#include <QColor>
#include <QRectF>

#include <vector>

class QPainter;

namespace quarno::TirelChartMarks {

// Where a point lies on the 0…1 square: time across the window, value over the maximum.
QPointF position(const TirelHistoryPoint& point, const TirelDateRange& domain, double maximum);

// One connected line per run, clipped to the plot.
void paintLines(QPainter& painter, const QRectF& plot, const std::vector<TirelHistoryPoint>& points,
                const TirelDateRange& domain, double maximum, const QColor& color, double width);

// Dots on isolated runs and on the last point; `area` is the symbol's area in square points.
void paintDots(QPainter& painter, const QRectF& plot, const std::vector<TirelHistoryPoint>& points,
               const TirelDateRange& domain, double maximum, const QColor& color, double area, double xOffset = 0);

// Bars from 0 to each value, `width` wide, centred `xOffset` beside the point's time.
void paintBars(QPainter& painter, const QRectF& plot, const std::vector<TirelHistoryPoint>& points,
               const TirelDateRange& domain, double maximum, const QColor& color, double width, double xOffset);

// The width of one series' bar when `seriesCount` series stand side by side: 0.8 of the
// median spacing between neighbouring times, shared between the series, at least 1.
double barWidth(const QRectF& plot, const std::vector<std::vector<TirelHistoryPoint>>& series,
                const TirelDateRange& domain, int seriesCount);

} // namespace quarno::TirelChartMarks
