#pragma once

#include "QuarnoTirel/Visuals/TirelChartTexts.h"
#include "QuarnoTirel/Visuals/TirelDateRange.h"

#include <QColor>
#include <QRectF>

#include <vector>

class QPainter;

namespace quarno {

class TirelTextLayouts;

// The plot frame of a history chart: a faint plot area, dashed grid lines at the y ticks
// and at the start, middle and end of the time window, value labels on the leading side and
// the two end times below. Everything is laid out on a normalised 0…1 square.
struct TirelScientificAxes {
    bool enabled = true;
    TirelDateRange domain;
    std::vector<double> ticks; // y positions on the 0…1 scale
    TirelChartTexts::Format format;

    static constexpr double plotPadding = 5; // above 1 and below 0

    // The plot area inside `bounds`, leaving room for the labels.
    QRectF plotArea(const QRectF& bounds) const;
    // A point of the 0…1 square in the plot area.
    static QPointF map(const QRectF& plot, double x, double y);

    // The labels of the y ticks and of the x marks 0, 0.5 and 1 (the middle one empty).
    QStringList yLabels() const;
    QStringList xLabels() const;

    // Background, grid lines and border: drawn before the marks.
    void paintFrame(QPainter& painter, const QRectF& plot, const QColor& primary) const;
    // Labels around the plot: drawn after the marks.
    // With `layouts`, texts laid out before are not laid out again.
    void paintLabels(QPainter& painter, const QRectF& bounds, const QRectF& plot, const QColor& primary,
                     TirelTextLayouts* layouts = nullptr) const;

private:
    void drawFrame(QPainter& painter, const QRectF& plot, const QColor& primary) const;
};

} // namespace quarno
