/*
 * Gives buttons a rounded fill that fades between two palette colours as the pointer comes and
 * goes. Applying the style installs an event filter on the button, which animates a progress
 * number and stores it as a dynamic property there. Painting reads that property back to mix the
 * fill, so one style object can serve many buttons without keeping state for them. The control
 * methods adjust a copy of the style option, then let the base style draw the rest.
 */
#include "QuarnoTirel/Visuals/TirelToolStyle.h"

#include "QuarnoPlatform/AccessibilitySettings.h"
#include "QuarnoTirel/Visuals/TirelFonts.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>
#include <QVariantAnimation>

namespace quarno {

namespace {

const char* const hoverProperty = "tirelToolHover";

// Follows the pointer over one button and moves its hover progress.
class HoverTracker : public QObject {
public:
    // The button is the parent, so the tracker is deleted together with it.
    HoverTracker(QAbstractButton& button, AccessibilitySettings& accessibility)
        : QObject(&button), button_(button), accessibility_(accessibility) {
        animation_.setDuration(TirelToolStyle::hoverMilliseconds);
        animation_.setEasingCurve(QEasingCurve::OutCubic);
        connect(&animation_, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& value) { set(value.toDouble()); });
        button.installEventFilter(this);
    }

protected:
    // One crossing can bring both an enter and a hover event, which is harmless as both ask for
    // the same target. Returning false lets the button handle the event as well.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Enter || event->type() == QEvent::HoverEnter) move(1);
        if (event->type() == QEvent::Leave || event->type() == QEvent::HoverLeave) move(0);
        return false;
    }

private:
    void move(double target) {
        const double current = TirelToolStyle::hoverProgress(button_);
        // Already on the way there: a restart would begin the full duration again.
        if (animation_.state() == QAbstractAnimation::Running && animation_.endValue().toDouble() == target) return;
        animation_.stop();
        if (accessibility_.reduceMotion() || current == target) {
            set(target);
            return;
        }
        // Starts from the progress reached so far, so a pointer that leaves at 0.6 fades from 0.6
        // to 0 without a jump.
        animation_.setStartValue(current);
        animation_.setEndValue(target);
        animation_.start();
    }

    void set(double value) {
        button_.setProperty(hoverProperty, value);
        button_.update();
    }

    QAbstractButton& button_;
    AccessibilitySettings& accessibility_;
    QVariantAnimation animation_;
};

// Linear per channel, alpha included: from 0.2 to 0.6 at t = 0.25 gives 0.3.
QColor mix(const QColor& from, const QColor& to, double t) {
    const auto channel = [t](float a, float b) { return a + (b - a) * static_cast<float>(t); };
    return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
                            channel(from.blueF(), to.blueF()), channel(from.alphaF(), to.alphaF()));
}

} // namespace

TirelToolStyle::TirelToolStyle(AccessibilitySettings& accessibility)
    // Fusion, as the whole app draws with it (the appearance sets it), also when the
    // style is made before that happens.
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), accessibility_(accessibility) {}

TirelToolStyle& TirelToolStyle::shared() {
    // Made on the first call, which must come after the QApplication exists, as that becomes the
    // parent and deletes the style.
    static TirelToolStyle* style = [] {
        auto* made = new TirelToolStyle(AccessibilitySettings::shared());
        made->setParent(qApp);
        return made;
    }();
    return *style;
}

void TirelToolStyle::apply(QAbstractButton& button) {
    // A second call must stop here, or the button would get a second tracker with its own
    // animation.
    if (button.style() == this) return;
    button.setStyle(this);
    button.setFont(TirelFonts::system(13, QFont::Medium));
    // Raises each dimension only where it is too small: 40 × 20 becomes 40 × 32.
    button.setMinimumSize(button.minimumSize().expandedTo(QSize(32, 32)));
    button.setAttribute(Qt::WA_Hover);
    button.setProperty(hoverProperty, 0.0);
    new HoverTracker(button, accessibility_);
}

// A widget without the property yields an invalid variant, which reads as 0, the resting state.
double TirelToolStyle::hoverProgress(const QWidget& button) { return button.property(hoverProperty).toDouble(); }

void TirelToolStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const {
    switch (element) {
    case PE_PanelButtonCommand:
    case PE_PanelButtonTool:
    case PE_PanelButtonBevel: {
        // The colours need a widget to resolve against; without one the base style paints the
        // panel.
        if (widget == nullptr) break;
        // A checked button counts as pressed and takes the full raised colour, whatever its hover
        // progress.
        const bool pressed = option->state & (State_Sunken | State_On);
        const QColor resting = TirelPalette::surface().resolved(*widget);
        const QColor raised = TirelPalette::raised().resolved(*widget);
        const QColor fill = pressed ? raised : mix(resting, raised, hoverProgress(*widget));
        QPainterPath shape;
        shape.addRoundedRect(QRectF(option->rect), 10, 10);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillPath(shape, fill);
        painter->restore();
        return;
    }
    case PE_FrameFocusRect:
    case PE_FrameButtonTool:
    case PE_FrameDefaultButton:
    case PE_FrameButtonBevel:
        // Drawing nothing here keeps frames and the focus rectangle off the fill.
        if (widget != nullptr) return;
        break;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void TirelToolStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
    if (element == CE_PushButton && !(option->state & State_Enabled)) {
        // Drawn as if enabled, then faded as a whole.
        QStyleOptionButton copy = *qstyleoption_cast<const QStyleOptionButton*>(option);
        copy.state |= State_Enabled;
        // The active colours keep the base style from greying the label, which would add to the
        // fade below.
        copy.palette.setCurrentColorGroup(QPalette::Active);
        painter->save();
        // Multiplied so that an opacity already set still counts: 0.5 becomes 0.2.
        painter->setOpacity(painter->opacity() * disabledOpacity);
        QProxyStyle::drawControl(element, &copy, painter, widget);
        painter->restore();
        return;
    }
    if (element == CE_PushButton) {
        QStyleOptionButton copy = *qstyleoption_cast<const QStyleOptionButton*>(option);
        copy.state &= ~State_HasFocus;
        QProxyStyle::drawControl(element, &copy, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void TirelToolStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                        const QWidget* widget) const {
    if (control == CC_ToolButton) {
        QStyleOptionToolButton copy = *qstyleoption_cast<const QStyleOptionToolButton*>(option);
        // Read before the next line sets the flag, since the fade depends on the real state.
        const bool enabled = copy.state & State_Enabled;
        copy.state |= State_Enabled;
        copy.state &= ~State_HasFocus;
        copy.palette.setCurrentColorGroup(QPalette::Active);
        // The fill is ours for every state, also at rest (Qt leaves resting tool buttons bare).
        copy.state |= State_Raised;
        painter->save();
        if (!enabled) painter->setOpacity(painter->opacity() * disabledOpacity);
        // Must come before the flags are cleared, because the fill is chosen from the sunken and
        // on states.
        drawPrimitive(PE_PanelButtonTool, &copy, painter, widget);
        // With these flags gone and auto-raise set, the base style sees a flat resting button and
        // adds only the contents, not a second panel over the fill.
        copy.state &= ~(State_Sunken | State_On | State_MouseOver | State_Raised);
        copy.state |= State_AutoRaise;
        copy.activeSubControls = SC_None;
        QProxyStyle::drawComplexControl(control, &copy, painter, widget);
        painter->restore();
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

} // namespace quarno
