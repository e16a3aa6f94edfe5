#include "QuarnoUI/QuarnoControlFocus.h"

#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

namespace quarno {

namespace {

// Fusion without any focus indication: no focus rectangle, and no "has focus" state for
// the controls that draw a highlighted outline instead.
class NoFocusRingStyle : public QProxyStyle {
public:
    NoFocusRingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_FrameFocusRect) return;
        WithoutFocus guard(option);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        WithoutFocus guard(option);
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        WithoutFocus guard(option);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

private:
    // Clears State_HasFocus for one draw call and puts it back afterwards.
    class WithoutFocus {
    public:
        explicit WithoutFocus(const QStyleOption* option)
            : option_(const_cast<QStyleOption*>(option)), had_(option && option->state.testFlag(State_HasFocus)) {
            if (had_) option_->state &= ~State_HasFocus;
        }
        ~WithoutFocus() {
            if (had_) option_->state |= State_HasFocus;
        }
        WithoutFocus(const WithoutFocus&) = delete;
        WithoutFocus& operator=(const WithoutFocus&) = delete;

    private:
        QStyleOption* option_;
        bool had_;
    };
};

QStyle* noFocusRingStyle() {
    // Lives as long as the process: widgets do not own the style they are given.
    static QStyle* style = new NoFocusRingStyle;
    return style;
}

} // namespace

QWidget* quarnoControlFocus(QWidget* control, const DynamicColor&, double) {
    if (control && control->style() != noFocusRingStyle()) {
        control->setAttribute(Qt::WA_MacShowFocusRect, false);
        control->setStyle(noFocusRingStyle());
    }
    return control;
}

QWidget* quarnoControlFocus(QWidget* control, bool, const DynamicColor& color, double cornerRadius) {
    return quarnoControlFocus(control, color, cornerRadius);
}

bool hasQuarnoControlFocus(const QWidget* control) { return control && control->style() == noFocusRingStyle(); }

} // namespace quarno
