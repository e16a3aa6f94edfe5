#pragma once

#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace quarno {

// What assistive technologies are told about a chart: its axes and the data series they
// can step through, each point with a spoken label.
struct TirelChartDescriptor {
    struct Axis {
        QString title;
        double lower = 0;
        double upper = 0;
        std::vector<double> gridlines;
        std::function<QString(double)> valueDescription;
    };
    struct DataPoint {
        double x = 0;
        double y = 0;
        QString label;
    };
    struct DataSeries {
        QString name;
        bool continuous = false;
        std::vector<DataPoint> points;
    };

    QString title;
    std::optional<QString> summary;
    Axis xAxis;
    Axis yAxis;
    std::vector<DataSeries> series;

    // One paragraph for an accessible description: the axes and each series with its
    // first and latest point.
    QString spokenDescription() const;
    // A series' count of readings, "1 reading" or "12 readings".
    static QString readings(std::size_t count);
};

} // namespace quarno
