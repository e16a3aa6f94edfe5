#pragma once

#include "QuarnoPlatform/ColorScheme.h"

#include <QColor>
#include <QPalette>

class QWidget;

namespace quarno {

// A colour with a light and a dark value, chosen each time it is drawn from the
// appearance of what it is drawn in, so views repaint correctly after a switch.
class DynamicColor {
public:
    DynamicColor(QColor light, QColor dark) : light_(light), dark_(dark) {}

    QColor light() const { return light_; }
    QColor dark() const { return dark_; }

    QColor resolved(ColorScheme scheme) const { return scheme == ColorScheme::dark ? dark_ : light_; }
    // The appearance a palette stands for (see Appearance::schemeOf).
    QColor resolved(const QPalette& palette) const;
    // The appearance the widget is drawn in: its own palette.
    QColor resolved(const QWidget& widget) const;

    bool operator==(const DynamicColor&) const = default;

private:
    QColor light_;
    QColor dark_;
};

} // namespace quarno
