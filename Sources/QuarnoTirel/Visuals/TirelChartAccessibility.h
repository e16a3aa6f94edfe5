#pragma once

#include "QuarnoTirel/Visuals/TirelChartDescriptor.h"
#include "QuarnoTirel/Visuals/TirelDateRange.h"
#include "QuarnoTirel/Visuals/TirelHistoryPoint.h"

#include <functional>
#include <vector>

namespace quarno {

// Turns a history chart into the description assistive technologies explore.
struct TirelChartAccessibility {
    struct Series {
        QString name;
        std::vector<TirelHistoryPoint> points;
        // Each run becomes its own data series; otherwise all points form one.
        bool continuous = false;
    };

    QString title;
    TirelDateRange domain;
    double rangeLower = 0;
    double rangeUpper = 1;
    std::vector<double> ticks;
    std::function<QString(double)> format;
    std::vector<Series> series;

    TirelChartDescriptor makeChartDescriptor() const;
    // Replaces the title, axes and series of an existing descriptor with fresh ones.
    void updateChartDescriptor(TirelChartDescriptor& descriptor) const;
};

} // namespace quarno
