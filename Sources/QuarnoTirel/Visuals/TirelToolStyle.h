#pragma once

#include <QProxyStyle>

class QAbstractButton;

namespace quarno {

class AccessibilitySettings;

// The look of the small tool buttons: a 13-point medium label on a rounded fill of at least
// 32 × 32 that turns `raised` while hovered (easing over 0.12 s, at once under Reduce
// Motion) or pressed; a disabled button is drawn at 0.4 opacity. Works for push and tool
// buttons.
class TirelToolStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit TirelToolStyle(AccessibilitySettings& accessibility);

    // The app's instance over the current application style.
    static TirelToolStyle& shared();

    // Gives a button this style, its font, minimum size and hover tracking.
    void apply(QAbstractButton& button);

    // How far the button's fill has moved towards `raised`: 0 resting, 1 hovered.
    static double hoverProgress(const QWidget& button);

    static constexpr int hoverMilliseconds = 120;
    static constexpr double disabledOpacity = 0.4;

    AccessibilitySettings& accessibility() const { return accessibility_; }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;

private:
    AccessibilitySettings& accessibility_;
};

} // namespace quarno
