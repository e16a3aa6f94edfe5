/*
 * Tells Qt how assistive technologies should see cards and silent drawings. Once install has
 * registered factory, Qt calls it with a class name and an object, and it answers with a card
 * interface, a HiddenFace, or null to leave the object to Qt's other handlers. hide works through
 * a dynamic property that factory looks up.
 */
#include "QuarnoTirel/Views/TirelCardAccessible.h"

#include "QuarnoTirel/Views/TirelSummaryCard.h"

#include <QVariant>

namespace quarno {

namespace {

const char* const hiddenProperty = "tirelAccessibilityHidden";

// Present for the layout, absent for assistive technologies.
class HiddenFace : public QAccessibleWidget {
public:
    explicit HiddenFace(QWidget* widget) : QAccessibleWidget(widget, QAccessible::NoRole) {}
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }
    QString text(QAccessible::Text) const override { return {}; }
    // With no children reported, whatever sits inside the drawing is left out too.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
};

// Qt tries the object's own class name first and then its base classes, so subclasses of a card
// match as well, and the name vouches for the cast below.
QAccessibleInterface* factory(const QString& key, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) return nullptr;
    if (key == QLatin1String("quarno::TirelSummaryCard"))
        return new TirelCardAccessible(static_cast<TirelSummaryCard*>(widget));
    if (key == QLatin1String("quarno::TirelSymbol") || widget->property(hiddenProperty).toBool())
        return new HiddenFace(widget);
    return nullptr;
}

} // namespace

TirelCardAccessible::TirelCardAccessible(TirelSummaryCard* card) : QAccessibleWidget(card, QAccessible::Button) {}

void TirelCardAccessible::install() {
    // A local static is initialised once, so later calls register nothing.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

// Call this before the widget's interface is first asked for: Qt caches interfaces, and a mark set
// later would not replace one already made.
void TirelCardAccessible::hide(QWidget* widget) {
    install();
    widget->setProperty(hiddenProperty, true);
}

TirelSummaryCard* TirelCardAccessible::card() const { return static_cast<TirelSummaryCard*>(widget()); }

QString TirelCardAccessible::text(QAccessible::Text kind) const {
    switch (kind) {
    case QAccessible::Name:
        return card()->accessibleName();
    case QAccessible::Value:
        return card()->spokenValue();
    case QAccessible::Description:
    case QAccessible::Help:
        return card()->hint();
    default:
        return QAccessibleWidget::text(kind);
    }
}

// Checked and selected both follow isChecked, so the two can't disagree.
QAccessible::State TirelCardAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = card()->isChecked();
    state.selectable = true;
    state.selected = card()->isChecked();
    return state;
}

QStringList TirelCardAccessible::actionNames() const { return {pressAction(), setFocusAction()}; }

void TirelCardAccessible::doAction(const QString& action) {
    if (action == pressAction()) {
        // Pressing goes through the card's own click(), the same way in as for other callers;
        // setting the focus is left to the base class.
        card()->click();
    } else {
        QAccessibleWidget::doAction(action);
    }
}

} // namespace quarno
