#pragma once

#include "QuarnoUI/DynamicColor.h"

#include <QWidget>

#include <optional>

namespace quarno {

// A horizontal bar gauge: a capsule track and a capsule filled to value / maximum. Silent
// for assistive technologies: the caller shows the number beside it.
class TirelMeter : public QWidget {
    Q_OBJECT
public:
    TirelMeter(std::optional<double> value, double maximum, DynamicColor color, int height, QWidget* parent = nullptr);

    void setValue(std::optional<double> value, double maximum);
    double fraction() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<double> value_;
    double maximum_;
    DynamicColor color_;
    int height_;
};

} // namespace quarno
