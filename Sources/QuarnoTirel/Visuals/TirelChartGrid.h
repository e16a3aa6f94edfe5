#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

#include <vector>

class QPainter;

namespace quarno {

// The faint 16-point grid behind a chart that has nothing to show yet.
class TirelChartGrid : public QWidget {
    Q_OBJECT
public:
    explicit TirelChartGrid(QWidget* parent = nullptr);

    struct Lines {
        std::vector<double> x; // vertical lines
        std::vector<double> y; // horizontal lines
    };
    // Every 16 from 0 up to and including the size.
    static Lines lines(double width, double height);
    static void paint(QPainter& painter, const QRectF& bounds, const QColor& primary);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quarno
