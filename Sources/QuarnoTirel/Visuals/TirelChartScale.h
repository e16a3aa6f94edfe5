#pragma once

#include "QuarnoTirel/Visuals/TirelHistoryPoint.h"

#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace quarno::TirelChartScale {

// The top of a scalar chart's scale: the stated maximum raised to at least 1; 1 when it is
// not a finite number.
double scalarMaximum(double maximum);

// Rate charts never scale below 1 KiB/s: an idle chart's labels then still read as rates
// ("1 kB/s", "512 bytes/s", "0 bytes/s") rather than "1 byte/s, 0 bytes/s, 0 bytes/s".
inline constexpr double smallestRateScale = 1024;

// The top of a two-series rate chart: the largest value of either series, at least
// `smallestRateScale`.
double rateMaximum(const std::vector<TirelHistoryPoint>& first, const std::vector<TirelHistoryPoint>& second);

// The runs that hold exactly one point.
std::set<int> isolatedRuns(const std::vector<TirelHistoryPoint>& points);

// Indices of the points that get a dot: those of an isolated run and the last point.
std::vector<std::size_t> dotted(const std::vector<TirelHistoryPoint>& points);

// The points grouped into runs (ascending run number, points in array order), one line each.
std::vector<std::vector<TirelHistoryPoint>> runs(const std::vector<TirelHistoryPoint>& points);

// The smallest and largest value, skipping values that are not numbers; none without any.
std::optional<std::pair<double, double>> observed(const std::vector<double>& values);

} // namespace quarno::TirelChartScale
