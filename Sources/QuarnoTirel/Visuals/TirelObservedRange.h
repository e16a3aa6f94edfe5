#pragma once

#include "QuarnoTirel/Visuals/TirelChartTexts.h"

#include <QWidget>

#include <vector>

class QPainter;

namespace quarno {

// "Observed … Min <x> Max <y>" under a chart.
class TirelObservedRange : public QWidget {
    Q_OBJECT
public:
    TirelObservedRange(std::vector<double> values, TirelChartTexts::Format format, QWidget* parent = nullptr);

    void setValues(std::vector<double> values);
    // "Min <x>" and "Max <y>".
    QString minimumText() const;
    QString maximumText() const;

    static int rowHeight();
    static void paint(QPainter& painter, const QRectF& row, const std::vector<double>& values,
                      const TirelChartTexts::Format& format, const QColor& secondary);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<double> values_;
    TirelChartTexts::Format format_;
};

} // namespace quarno
