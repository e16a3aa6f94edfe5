/*
 * Puts a chart's descriptor into one spoken paragraph: both axis ranges first, then a sentence per
 * series. Axis values go through the axis's own text function, while readings use the labels
 * already stored with the points, so nothing is formatted twice.
 */
#include "QuarnoTirel/Visuals/TirelChartDescriptor.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <limits>

namespace quarno {

namespace {

// An axis without a text function falls back to the plain number; calling an empty std::function
// would throw.
QString describe(const TirelChartDescriptor::Axis& axis, double value) {
    return axis.valueDescription ? axis.valueDescription(value) : QString::number(value);
}

} // namespace

QString TirelChartDescriptor::readings(std::size_t count) {
    // The translation takes an int for its plural form, so larger counts are capped at the int
    // maximum instead of wrapping to a negative number.
    const int n = static_cast<int>(std::min<std::size_t>(count, std::numeric_limits<int>::max()));
    return QCoreApplication::translate("TirelChartDescriptor", "%n readings", nullptr, n);
}

QString TirelChartDescriptor::spokenDescription() const {
    QStringList parts;
    const auto axisRange = [](const Axis& axis) {
        return QCoreApplication::translate("TirelChartDescriptor", "%1 from %2 to %3.", "a chart axis and its range")
            .arg(axis.title, describe(axis, axis.lower), describe(axis, axis.upper));
    };
    parts << axisRange(xAxis) << axisRange(yAxis);
    if (series.empty()) parts << QCoreApplication::translate("TirelChartDescriptor", "No readings.");
    for (const DataSeries& one : series) {
        const QString count = readings(one.points.size());
        // Two or more points name the first and the latest; a single point is named once, as the
        // latest, so it is not read out twice. An empty series still gets its count. First and
        // latest mean array order, so points must come oldest first.
        if (one.points.size() > 1)
            parts << QCoreApplication::translate("TirelChartDescriptor", "%1: %2, first %3, latest %4.",
                                                 "a series, its count of readings, its first and latest reading")
                         .arg(one.name, count, one.points.front().label, one.points.back().label);
        else if (!one.points.empty())
            parts << QCoreApplication::translate("TirelChartDescriptor", "%1: %2, latest %3.",
                                                 "a series, its count of readings and its latest reading")
                         .arg(one.name, count, one.points.back().label);
        else
            parts << QCoreApplication::translate("TirelChartDescriptor", "%1: %2.",
                                                 "a series and its count of readings")
                         .arg(one.name, count);
    }
    return parts.join(u' ');
}

} // namespace quarno
