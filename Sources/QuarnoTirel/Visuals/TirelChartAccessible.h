#pragma once

#include <QAccessibleWidget>

#include <map>

namespace quarno {

class TirelDescribedChart;

// The accessible face of a chart widget: role Chart, named by the widget's accessible name,
// described by its descriptor, with one grouping per data series whose children are the
// series' points, each named by its spoken label. Meters, chart grids and canvases are
// left out of the tree.
class TirelChartAccessible : public QAccessibleWidget {
public:
    TirelChartAccessible(QWidget* widget, const TirelDescribedChart& chart);
    ~TirelChartAccessible() override;

    // Installs the factory that gives chart widgets this face; safe to call again.
    static void install();

    QString text(QAccessible::Text kind) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    const TirelDescribedChart& chart() const { return chart_; }

private:
    const TirelDescribedChart& chart_;
    mutable std::map<int, QAccessible::Id> series_;
};

} // namespace quarno
