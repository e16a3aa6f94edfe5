#include "QuarnoTirel/Visuals/TirelChartMarks.h"

#include "QuarnoTirel/Visuals/TirelChartScale.h"
#include "QuarnoTirel/Visuals/TirelScientificAxes.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quarno::TirelChartMarks {

namespace {

QPointF place(const QRectF& plot, const TirelHistoryPoint& point, const TirelDateRange& domain, double maximum) {
    const QPointF unit = position(point, domain, maximum);
    return TirelScientificAxes::map(plot, unit.x(), unit.y());
}

bool drawable(const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// A little room beyond the plot for the caps and dots at its edges; far-off values are cut.
QRectF clip(const QRectF& plot) { return plot.adjusted(-4, 0, 4, 0); }

} // namespace

QPointF position(const TirelHistoryPoint& point, const TirelDateRange& domain, double maximum) {
    return {domain.fraction(point.date), point.value / maximum};
}

void paintLines(QPainter& painter, const QRectF& plot, const std::vector<TirelHistoryPoint>& points,
                const TirelDateRange& domain, double maximum, const QColor& color, double width) {
    painter.save();
    painter.setClipRect(clip(plot), Qt::IntersectClip);
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    for (const std::vector<TirelHistoryPoint>& run : TirelChartScale::runs(points)) {
        QPolygonF line;
        line.reserve(static_cast<qsizetype>(run.size()));
        for (const TirelHistoryPoint& point : run) {
            const QPointF p = place(plot, point, domain, maximum);
            if (drawable(p)) line.append(p);
        }
        if (line.size() > 1) painter.drawPolyline(line);
    }
    painter.restore();
}

void paintDots(QPainter& painter, const QRectF& plot, const std::vector<TirelHistoryPoint>& points,
               const TirelDateRange& domain, double maximum, const QColor& color, double area, double xOffset) {
    const double radius = std::sqrt(area / M_PI);
    painter.save();
    painter.setClipRect(clip(plot), Qt::IntersectClip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    for (std::size_t index : TirelChartScale::dotted(points)) {
        const QPointF p = place(plot, points[index], domain, maximum) + QPointF(xOffset, 0);
        if (drawable(p)) painter.drawEllipse(p, radius, radius);
    }
    painter.restore();
}

void paintBars(QPainter& painter, const QRectF& plot, const std::vector<TirelHistoryPoint>& points,
               const TirelDateRange& domain, double maximum, const QColor& color, double width, double xOffset) {
    const double base = TirelScientificAxes::map(plot, 0, 0).y();
    painter.save();
    painter.setClipRect(clip(plot), Qt::IntersectClip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    for (const TirelHistoryPoint& point : points) {
        const QPointF p = place(plot, point, domain, maximum);
        if (!drawable(p)) continue;
        const double top = std::min(p.y(), base);
        const double height = std::max(std::abs(base - p.y()), 0.0);
        painter.drawRect(QRectF(p.x() + xOffset - width / 2, top, width, height));
    }
    painter.restore();
}

double barWidth(const QRectF& plot, const std::vector<std::vector<TirelHistoryPoint>>& series,
                const TirelDateRange& domain, int seriesCount) {
    std::vector<double> xs;
    for (const auto& points : series)
        for (const TirelHistoryPoint& point : points) xs.push_back(domain.fraction(point.date) * plot.width());
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::vector<double> gaps;
    for (std::size_t i = 1; i < xs.size(); ++i) gaps.push_back(xs[i] - xs[i - 1]);
    double spacing = plot.width() / 10;
    if (!gaps.empty()) {
        std::nth_element(gaps.begin(), gaps.begin() + static_cast<std::ptrdiff_t>(gaps.size() / 2), gaps.end());
        spacing = gaps[gaps.size() / 2];
    }
    const double width = 0.8 * spacing / std::max(seriesCount, 1);
    return std::max(width, 1.0);
}

} // namespace quarno::TirelChartMarks
