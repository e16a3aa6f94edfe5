#pragma once

#include "QuarnoTirel/Visuals/TirelChartAccessibility.h"
#include "QuarnoTirel/Visuals/TirelDateRange.h"
#include "QuarnoTirel/Visuals/TirelDescribedChart.h"
#include "QuarnoTirel/Visuals/TirelHistoryPoint.h"
#include "QuarnoTirel/Visuals/TirelMarkLayer.h"
#include "QuarnoTirel/Visuals/TirelScientificAxes.h"
#include "QuarnoUI/DynamicColor.h"

#include <QWidget>

#include <optional>
#include <vector>

namespace quarno {

class TirelMetricTile;

// Two byte-rate series (receive and send, read and write) on one chart, as bars side by
// side or as lines per run, with the current rates on two tiles above and each series'
// observed range below.
class TirelRateHistory : public QWidget, public TirelDescribedChart {
    Q_OBJECT
public:
    enum class Style { bars, lines };

    struct Content {
        std::vector<TirelHistoryPoint> first;
        std::vector<TirelHistoryPoint> second;
        TirelDateRange domain;
        QString titleA;
        QString titleB;
        std::optional<double> currentA;
        std::optional<double> currentB;
        DynamicColor colorA{QColor(), QColor()};
        DynamicColor colorB{QColor(), QColor()};
        Style style = Style::bars;
    };

    explicit TirelRateHistory(Content content, QWidget* parent = nullptr);

    void setContent(Content content);
    const Content& content() const { return content_; }

    double maximum() const;
    TirelChartAccessibility chartAccessibility() const;
    const TirelChartDescriptor& chartDescriptor() const override;
    TirelScientificAxes axes() const;
    TirelMetricTile* tileA() const { return tileA_; }
    TirelMetricTile* tileB() const { return tileB_; }
    // The part under the tiles: the chart, or the waiting text on the grid.
    QWidget* body() const { return body_; }
    // The picture of the marks, kept between samples.
    const TirelMarkLayer& marks() const { return marks_; }

    static constexpr int chartHeight = 132;

private:
    void updateAccessibility();

    Content content_;
    // The observed ranges' texts of content_, formatted once per sample.
    std::pair<std::pair<QString, QString>, std::pair<QString, QString>> ranges_;
    TirelMarkLayer marks_;
    mutable std::optional<TirelChartDescriptor> descriptor_;
    TirelMetricTile* tileA_;
    TirelMetricTile* tileB_;
    QWidget* body_;
};

} // namespace quarno
