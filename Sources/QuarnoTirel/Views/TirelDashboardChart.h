#pragma once

#include "QuarnoTirel/Views/TirelHistorySeries.h"
#include "QuarnoTirel/Visuals/TirelChartAccessibility.h"
#include "QuarnoTirel/Visuals/TirelChartMarks.h"
#include "QuarnoTirel/Visuals/TirelDescribedChart.h"
#include "QuarnoTirel/Visuals/TirelMarkLayer.h"
#include "QuarnoTirel/Visuals/TirelScientificAxes.h"
#include "QuarnoTirel/Visuals/TirelTextLayouts.h"

#include <QDateTime>
#include <QWidget>

#include <vector>

namespace quarno {

class TirelDashboardState;

// The dashboard's history bars: CPU (user below system, 0–100 %) or network (download
// above and upload below a zero line, scaled to the window's largest rate). Axes appear
// only above the card heights (62 for CPU, 66 for network). Over the long windows a thin
// line marks each recorded alert.
class TirelDashboardChart : public QWidget, public TirelDescribedChart {
    Q_OBJECT
public:
    enum class Kind { cpu, network };

    TirelDashboardChart(TirelDashboardState& state, Kind kind, int height, QWidget* parent = nullptr);

    static constexpr int cpuCardHeight = 62;
    static constexpr int networkCardHeight = 66;

    bool showsAxes() const;
    TirelChartAccessibility chartAccessibility() const;
    // Built when assistive technologies ask, not with every sample.
    const TirelChartDescriptor& chartDescriptor() const override;

    // The spoken summary of the latest sample.
    static QString cpuLabel(const std::optional<TirelSnapshot>& snapshot);
    static QString networkLabel(const std::optional<TirelSnapshot>& snapshot);
    // The network axis text of a position v in −1…1 for a scale of m bytes per second.
    static QString networkAxisLabel(double v, double m);
    // The network descriptor's text of a raw rate x (negative for upload).
    static QString networkValueLabel(double x);

    // Where the recorded alerts lie across the window (0…1), on the long windows only.
    std::vector<double> alertMarks() const;

    QSize sizeHint() const override;
    // The picture of the bars, kept between samples.
    const TirelMarkLayer& marks() const { return marks_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    TirelScientificAxes axes() const;
    void readAlerts();
    void paintBars(QPainter& painter, const QRectF& plot, const TirelMarkLayer::Placement& at, double barWidth,
                   const QColor& first, const QColor& second, TirelChartMarks::Times times) const;

    TirelDashboardState& state_;
    Kind kind_;
    int height_;
    TirelHistoryWindow window_;
    double maximum_ = 1;
    // When the recorded alerts fired: marked on the long windows, which reach back that far.
    std::vector<QDateTime> alerts_;
    mutable std::optional<TirelChartDescriptor> descriptor_;
    TirelMarkLayer marks_;
    TirelTextLayouts texts_;
};

} // namespace quarno
