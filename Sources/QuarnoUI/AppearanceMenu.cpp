#include "QuarnoUI/AppearanceMenu.h"

#include "QuarnoUI/AppTheme.h"
#include "QuarnoUI/QuarnoControlFocus.h"

namespace quarno {

AppearanceMenu::Coordinator::Coordinator(Binding binding, QObject* parent)
    : QObject(parent), selection(std::move(binding)) {}

void AppearanceMenu::Coordinator::changed(int index) {
    const std::optional<QString> value = valueAt(index);
    if (value && selection.set) selection.set(*value);
}

int AppearanceMenu::indexFor(const QString& value) {
    for (size_t i = 0; i < values.size(); ++i)
        if (value == QLatin1StringView(values[i])) return int(i);
    return 0;
}

std::optional<QString> AppearanceMenu::valueAt(int index) {
    if (index < 0 || index >= int(values.size())) return std::nullopt;
    return QString::fromLatin1(values[size_t(index)]);
}

AppearanceMenu::AppearanceMenu(Binding selection, QWidget* parent)
    : QComboBox(parent), coordinator_(new Coordinator(std::move(selection), this)) {
    for (const char* title : titles) addItem(tr(title));
    setAccessibleName(tr("Appearance"));
    setAccessibleDescription(tr("Change the appearance of this app only"));
    setToolTip(tr("Change the appearance of this app only"));
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // `activated` also fires when the shown item is chosen again, and never for our own updates.
    connect(this, &QComboBox::activated, coordinator_, &Coordinator::changed);
    showBoundValue();
}

void AppearanceMenu::updateSelection(Binding selection) {
    coordinator_->selection = std::move(selection);
    showBoundValue();
}

void AppearanceMenu::showBoundValue() {
    const auto& get = coordinator_->selection.get;
    setCurrentIndex(indexFor(get ? get() : QString()));
    quarnoControlFocus(this, AppTheme::controlAccent(), 0);
}

} // namespace quarno
