/*
 * Declares a one-line row for the extremes of a list of values, usable as a widget or through a
 * static paint on another painter.
 */
#pragma once

#include "QuarnoTirel/Visuals/TirelChartTexts.h"

#include <QWidget>

#include <memory>
#include <vector>

class QPainter;

namespace quarno {

class TirelTextLayouts;

// "Observed … Min <x> Max <y>" under a chart.
class TirelObservedRange : public QWidget {
    Q_OBJECT
public:
    TirelObservedRange(std::vector<double> values, TirelChartTexts::Format format, QWidget* parent = nullptr);
    ~TirelObservedRange() override;

    // Takes the list over; a repaint follows if its smallest or largest value differs from before.
    void setValues(std::vector<double> values);
    // "Min <x>" and "Max <y>".
    QString minimumText() const;
    QString maximumText() const;

    static int rowHeight();
    // Without layouts the text is drawn directly by the painter.
    static void paint(QPainter& painter, const QRectF& row, const std::vector<double>& values,
                      const TirelChartTexts::Format& format, const QColor& secondary,
                      TirelTextLayouts* layouts = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<double> values_;
    TirelChartTexts::Format format_;
    // Held by pointer because the type is only declared here, which is also why the destructor is
    // defined in the source file.
    std::unique_ptr<TirelTextLayouts> layouts_;
};

} // namespace quarno
