#include "QuarnoUI/AppearancePicker.h"

#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoUI/AppearanceMenu.h"

#include <QHBoxLayout>
#include <QLabel>

namespace quarno {

AppearancePicker::AppearancePicker(QWidget* parent) : AppearancePicker(SettingsStore::standard(), parent) {}

AppearancePicker::AppearancePicker(SettingsStore& store, QWidget* parent) : QWidget(parent) {
    const AppearanceMenu::Binding binding{
        [&store] { return store.stringValue(settingKey).value_or(fallback); },
        [&store](const QString& value) { store.setValue(settingKey, value); },
    };
    menu_ = new AppearanceMenu(binding, this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(tr("Appearance"), this), 0, Qt::AlignVCenter);
    layout->addStretch(1);
    layout->addWidget(menu_, 0, Qt::AlignVCenter);
    connect(&store, &SettingsStore::changed, this, [this, binding](const QString& key) {
        if (key == settingKey) menu_->updateSelection(binding);
    });
}

} // namespace quarno
