#pragma once

#include "QuarnoUI/DynamicColor.h"

#include <QWidget>

namespace quarno {

// A small filled rounded rectangle of a fixed size: legend swatches, the selected card's
// capsule, the status dot (radius half the size). Never takes a click.
class TirelSwatch : public QWidget {
public:
    TirelSwatch(DynamicColor color, QSize size, double radius, QWidget* parent = nullptr);

    void setColor(DynamicColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DynamicColor color_;
    double radius_;
};

} // namespace quarno
