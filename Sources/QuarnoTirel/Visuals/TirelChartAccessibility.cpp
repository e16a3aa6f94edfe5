/*
 * Turns a history chart's inputs into plain numbers and finished labels that can be read without
 * the chart. Dates become seconds since the epoch for the x values, and go back to dates when a
 * position on the time axis is put into words. Points are split into segments first and then
 * labelled with the same time texts and window as the axis.
 */
#include "QuarnoTirel/Visuals/TirelChartAccessibility.h"

#include <QCoreApplication>

#include "QuarnoTirel/Visuals/TirelChartScale.h"
#include "QuarnoTirel/Visuals/TirelChartTexts.h"

#include <QTimeZone>

namespace quarno {

namespace {

// Milliseconds survive as the fraction: 1500 ms becomes 1.5, which fromSeconds multiplies back to
// 1500.
double seconds(const QDateTime& date) { return static_cast<double>(date.toMSecsSinceEpoch()) / 1000.0; }

// Read back in the window's own time zone, so axis and point times agree.
QDateTime fromSeconds(double value, const QTimeZone& zone) {
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(value * 1000.0), zone);
}

} // namespace

TirelChartDescriptor TirelChartAccessibility::makeChartDescriptor() const {
    TirelChartDescriptor descriptor;
    const double lower = seconds(domain.lower);
    const double upper = seconds(domain.upper);
    descriptor.title = title;
    // Gridlines mark the start, middle and end of the window: 0, 1800 and 3600 for an hour from 0.
    // The label function captures zone and range by value, so it still works after this struct is
    // gone.
    descriptor.xAxis = {QCoreApplication::translate("TirelChartAccessibility", "Time", "a chart axis"),
                        lower,
                        upper,
                        {lower, (lower + upper) * 0.5, upper},
                        [zone = domain.lower.timeZone(), range = domain](double value) {
                            return TirelChartTexts::time(fromSeconds(value, zone), range);
                        }};
    descriptor.yAxis = {title, rangeLower, rangeUpper, ticks, format};
    for (const Series& one : series) {
        std::vector<std::vector<TirelHistoryPoint>> segments;
        if (one.continuous) {
            segments = TirelChartScale::runs(one.points);
        } else {
            segments.push_back(one.points);
        }
        for (const std::vector<TirelHistoryPoint>& segment : segments) {
            // A series without points is left out of the descriptor instead of appearing empty.
            if (segment.empty()) continue;
            TirelChartDescriptor::DataSeries data{one.name, one.continuous, {}};
            data.points.reserve(segment.size());
            for (const TirelHistoryPoint& point : segment) {
                // One arg call fills the three places in a single pass, so a series name that
                // contains "%2" is not itself filled in.
                const QString label = QCoreApplication::translate("TirelChartAccessibility", "%1, %2, %3",
                                                                  "a series, a time and its value")
                                          .arg(one.name, TirelChartTexts::time(point.date, domain),
                                               format ? format(point.value) : QString::number(point.value));
                data.points.push_back({seconds(point.date), point.value, label});
            }
            descriptor.series.push_back(std::move(data));
        }
    }
    return descriptor;
}

// The summary is left untouched, so a text already stored there survives the update.
void TirelChartAccessibility::updateChartDescriptor(TirelChartDescriptor& descriptor) const {
    TirelChartDescriptor fresh = makeChartDescriptor();
    descriptor.title = std::move(fresh.title);
    descriptor.xAxis = std::move(fresh.xAxis);
    descriptor.yAxis = std::move(fresh.yAxis);
    descriptor.series = std::move(fresh.series);
}

} // namespace quarno
