/*
 * Finds the scale limits of charts and sorts their points into runs, which decide what is joined
 * by a line and what stands alone as a dot. Grouping goes by run number, not by neighbourhood, so
 * points of one run belong together even when others lie between them.
 */
#include "QuarnoTirel/Visuals/TirelChartScale.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace quarno::TirelChartScale {

double scalarMaximum(double maximum) {
    if (!std::isfinite(maximum)) return 1;
    return std::max(maximum, 1.0);
}

namespace {

// The first number replaces the starting 0, so -5 and -2 give -2 and not 0. Zero is the answer
// when there are no numbers. NaN is skipped because comparing with it would make the result depend
// on order.
double largest(const std::vector<TirelHistoryPoint>& points) {
    double result = 0;
    bool any = false;
    for (const TirelHistoryPoint& point : points) {
        if (std::isnan(point.value)) continue;
        result = any ? std::max(result, point.value) : point.value;
        any = true;
    }
    return result;
}

} // namespace

double rateMaximum(const std::vector<TirelHistoryPoint>& first, const std::vector<TirelHistoryPoint>& second) {
    // Peaks of 300 and 700 still give 1024, so the result is above zero and can be divided by.
    return std::max({largest(first), largest(second), smallestRateScale});
}

std::set<int> isolatedRuns(const std::vector<TirelHistoryPoint>& points) {
    std::map<int, int> counts;
    for (const TirelHistoryPoint& point : points) ++counts[point.run];
    std::set<int> result;
    for (const auto& [run, count] : counts)
        if (count == 1) result.insert(run);
    return result;
}

// For runs 1, 1, 2, 3, 3 the result is indices 2 and 4: the lone point of run 2 and the last
// point. The last one is matched by id, so earlier points with the same id would get a dot too.
std::vector<std::size_t> dotted(const std::vector<TirelHistoryPoint>& points) {
    std::vector<std::size_t> result;
    if (points.empty()) return result;
    const std::set<int> isolated = isolatedRuns(points);
    const int lastId = points.back().id;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (isolated.count(points[i].run) != 0 || points[i].id == lastId) result.push_back(i);
    return result;
}

std::vector<std::vector<TirelHistoryPoint>> runs(const std::vector<TirelHistoryPoint>& points) {
    std::map<int, std::vector<TirelHistoryPoint>> grouped;
    for (const TirelHistoryPoint& point : points) grouped[point.run].push_back(point);
    std::vector<std::vector<TirelHistoryPoint>> result;
    result.reserve(grouped.size());
    // The groups are local, so their points are moved out instead of copied a second time.
    for (auto& [run, members] : grouped) result.push_back(std::move(members));
    return result;
}

// A single number gives a pair of equal ends, so callers must expect a range of zero width.
// Infinities count as values.
std::optional<std::pair<double, double>> observed(const std::vector<double>& values) {
    std::optional<std::pair<double, double>> result;
    for (double value : values) {
        if (std::isnan(value)) continue;
        if (!result) {
            result = std::pair{value, value};
        } else {
            result->first = std::min(result->first, value);
            result->second = std::max(result->second, value);
        }
    }
    return result;
}

} // namespace quarno::TirelChartScale
