/*
 * Draws lines, dots and bars for a history chart and works out the digests that let a mark layer
 * see which times have changed. Painting takes x from the given placement and y from the value's
 * share of the maximum, then clips to the plot with a little room at the sides. Callers can limit
 * painting to a span of times; lines then reach one point past each end, and dots are still chosen
 * from the full list, so a part drawn alone matches the whole.
 */
#include "QuarnoTirel/Visuals/TirelChartMarks.h"

#include "QuarnoTirel/Visuals/TirelChartScale.h"
#include "QuarnoTirel/Visuals/TirelScientificAxes.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace quarno::TirelChartMarks {

namespace {

QPointF place(const QRectF& plot, const Placement& at, const TirelHistoryPoint& point, double maximum) {
    return {at.x(point.date), TirelScientificAxes::map(plot, 0, point.value / maximum).y()};
}

// A value that is not a number, or a maximum of 0, can give a position that is not finite; such
// points are skipped before they reach the painter.
bool drawable(const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

} // namespace

QPointF position(const TirelHistoryPoint& point, const TirelDateRange& domain, double maximum) {
    return {domain.fraction(point.date), point.value / maximum};
}

// Whole pixels: the rasteriser clips to a rectangle of whole pixels exactly, to a finer one
// with shaded edges that depend on what else the picture holds.
QRectF reachable(const QRectF& plot) { return QRectF(plot.adjusted(-4, 0, 4, 0).toAlignedRect()); }

// Solves area = pi * r * r for r: an area of 12.57 gives a radius of about 2.
double dotRadius(double area) { return std::sqrt(area / M_PI); }

// As a polygon: the rasteriser's quick way with rectangles cuts them at the clip before it
// shades their edges, so a part of a picture drawn again would differ from the whole by a shade.
void fillBar(QPainter& painter, const QRectF& bar, const QColor& color) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    const QPointF corners[4] = {bar.topLeft(), bar.topRight(), bar.bottomRight(), bar.bottomLeft()};
    painter.drawConvexPolygon(corners, 4);
}

void paintLines(QPainter& painter, const QRectF& plot, const Placement& at,
                const std::vector<TirelHistoryPoint>& points, double maximum, const QColor& color, double width,
                Times times) {
    painter.save();
    painter.setClipRect(reachable(plot), Qt::IntersectClip);
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    for (const std::vector<TirelHistoryPoint>& run : TirelChartScale::runs(points)) {
        // One point makes no line; paintDots shows such a run as a dot.
        if (run.size() < 2) continue;
        // Skips runs that lie wholly outside the span. This and the search below rely on points
        // within a run being in time order.
        if (run.back().date.toMSecsSinceEpoch() < times.from || run.front().date.toMSecsSinceEpoch() > times.to)
            continue;
        // The part of the run among `times` and one point beyond each end, so the lines that
        // cross the ends are whole.
        std::size_t first = 0;
        while (first + 1 < run.size() && run[first + 1].date.toMSecsSinceEpoch() < times.from) ++first;
        std::size_t last = run.size() - 1;
        while (last > first + 1 && run[last - 1].date.toMSecsSinceEpoch() > times.to) --last;
        const std::size_t count = last - first + 1;
        QPolygonF line;
        line.reserve(static_cast<qsizetype>(count));
        for (std::size_t i = first; i <= last; ++i) {
            const QPointF p = place(plot, at, run[i], maximum);
            // A dropped point does not break the line: its neighbours are joined directly.
            if (drawable(p)) line.append(p);
        }
        if (line.size() > 1) painter.drawPolyline(line);
    }
    painter.restore();
}

void paintDots(QPainter& painter, const QRectF& plot, const Placement& at, const std::vector<TirelHistoryPoint>& points,
               double maximum, const QColor& color, double area, double xOffset, Times times) {
    const double radius = dotRadius(area);
    painter.save();
    painter.setClipRect(reachable(plot), Qt::IntersectClip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // Dots are chosen from the full list and filtered by time afterwards. Filtering first would
    // turn the last point of the span into a dotted one.
    for (std::size_t index : TirelChartScale::dotted(points)) {
        if (!times.contains(points[index].date.toMSecsSinceEpoch())) continue;
        const QPointF p = place(plot, at, points[index], maximum) + QPointF(xOffset, 0);
        if (drawable(p)) painter.drawEllipse(p, radius, radius);
    }
    painter.restore();
}

void paintBars(QPainter& painter, const QRectF& plot, const Placement& at, const std::vector<TirelHistoryPoint>& points,
               double maximum, const QColor& color, double width, double xOffset, Times times) {
    // The height of value 0, from which bars grow.
    const double base = TirelScientificAxes::map(plot, 0, 0).y();
    painter.save();
    painter.setClipRect(reachable(plot), Qt::IntersectClip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    for (const TirelHistoryPoint& point : points) {
        if (!times.contains(point.date.toMSecsSinceEpoch())) continue;
        const QPointF p = place(plot, at, point, maximum);
        if (!drawable(p)) continue;
        // Handles values on either side of zero. With the base at 100, a point at 40 gives a bar
        // from 40 with height 60, and a point at 120 gives one from 100 with height 20.
        const double top = std::min(p.y(), base);
        const double height = std::max(std::abs(base - p.y()), 0.0);
        fillBar(painter, QRectF(p.x() + xOffset - width / 2, top, width, height), color);
    }
    painter.restore();
}

std::vector<TirelMarkLayer::Reading> readings(std::initializer_list<const std::vector<TirelHistoryPoint>*> series) {
    // Keyed by time, so readings of several series at the same moment share one entry, and the
    // map's order makes the result oldest first.
    std::map<qint64, std::size_t> looks;
    std::size_t index = 0;
    for (const std::vector<TirelHistoryPoint>* points : series) {
        // Counted from 1 and mixed into the digest, so equal values in different series leave
        // different traces.
        ++index;
        const std::vector<std::size_t> dots = TirelChartScale::dotted(*points);
        const std::set<std::size_t> dotted(dots.begin(), dots.end());
        for (std::size_t i = 0; i < points->size(); ++i) {
            const TirelHistoryPoint& point = (*points)[i];
            // A line arrives from the point before when both belong to the same run. The earlier
            // value goes into the digest as well, since changing it moves the line that ends here.
            const bool joined = i > 0 && (*points)[i - 1].run == point.run;
            const double before = joined ? (*points)[i - 1].value : 0;
            std::size_t& look = looks[point.date.toMSecsSinceEpoch()];
            // Folds the new digest into what is already there. The shift makes the order count, so
            // two equal digests at one time do not simply cancel out.
            look ^= TirelMarkLayer::digest({static_cast<double>(index), point.value, joined ? 1.0 : 0.0, before,
                                            dotted.count(i) != 0 ? 1.0 : 0.0}) +
                    (look << 1);
        }
    }
    std::vector<TirelMarkLayer::Reading> result;
    result.reserve(looks.size());
    for (const auto& [time, look] : looks) result.push_back({time, look});
    return result;
}

double barWidth(const QRectF& plot, const std::vector<std::vector<TirelHistoryPoint>>& series,
                const TirelDateRange& domain, int seriesCount) {
    std::vector<double> xs;
    for (const auto& points : series)
        for (const TirelHistoryPoint& point : points) xs.push_back(domain.fraction(point.date) * plot.width());
    std::sort(xs.begin(), xs.end());
    // Series usually share times; without this step their duplicates would add gaps of 0 and pull
    // the median down.
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::vector<double> gaps;
    for (std::size_t i = 1; i < xs.size(); ++i) gaps.push_back(xs[i] - xs[i - 1]);
    // With fewer than two distinct times there is no gap to measure, so a tenth of the plot stands
    // in.
    double spacing = plot.width() / 10;
    if (!gaps.empty()) {
        // Positions 0, 100, 200 and 500 give gaps of 100, 100 and 300 with a median of 100, so one
        // long pause does not widen the bars. Two series then get 0.8 * 100 / 2 = 40 each. An even
        // number of gaps takes the upper of the middle two.
        std::nth_element(gaps.begin(), gaps.begin() + static_cast<std::ptrdiff_t>(gaps.size() / 2), gaps.end());
        spacing = gaps[gaps.size() / 2];
    }
    const double width = 0.8 * spacing / std::max(seriesCount, 1);
    return std::max(width, 1.0);
}

} // namespace quarno::TirelChartMarks
