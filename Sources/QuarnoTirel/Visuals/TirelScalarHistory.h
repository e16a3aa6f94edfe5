#pragma once

#include "QuarnoTirel/Visuals/TirelChartAccessibility.h"
#include "QuarnoTirel/Visuals/TirelChartTexts.h"
#include "QuarnoTirel/Visuals/TirelDateRange.h"
#include "QuarnoTirel/Visuals/TirelDescribedChart.h"
#include "QuarnoTirel/Visuals/TirelHistoryPoint.h"
#include "QuarnoTirel/Visuals/TirelMarkLayer.h"
#include "QuarnoTirel/Visuals/TirelScientificAxes.h"
#include "QuarnoTirel/Visuals/TirelTextLayouts.h"
#include "QuarnoUI/DynamicColor.h"

#include <QWidget>

#include <optional>
#include <vector>

namespace quarno {

// One series of history points as a line per run on a 0…maximum scale, with its scale
// caption, the observed minimum and maximum, and a description for assistive technologies.
class TirelScalarHistory : public QWidget, public TirelDescribedChart {
    Q_OBJECT
public:
    struct Content {
        std::vector<TirelHistoryPoint> points;
        TirelDateRange domain;
        double maximum = 1;
        DynamicColor color{QColor(), QColor()};
        QString label;
        QString scale;
        TirelChartTexts::Format format;
    };

    explicit TirelScalarHistory(Content content, QWidget* parent = nullptr);

    void setContent(Content content);
    const Content& content() const { return content_; }
    // The picture of the marks, kept between samples.
    const TirelMarkLayer& marks() const { return marks_; }

    // The value at the top of the scale.
    double effectiveMaximum() const;
    TirelChartAccessibility chartAccessibility() const;
    const TirelChartDescriptor& chartDescriptor() const override;
    // The frame the points are drawn in: ticks at 0, ½ and 1 of the scale.
    TirelScientificAxes axes() const;

    static constexpr int chartHeight = 126;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateAccessibility();

    Content content_;
    TirelMarkLayer marks_;
    TirelTextLayouts texts_;
    mutable std::optional<TirelChartDescriptor> descriptor_;
};

} // namespace quarno
