/*
 * Offers a checkbox for each preset clock zone and keeps the boxes in step with one stored string.
 * A toggle rewrites that string through TirelSettingsRules, and a change to the stored value, from
 * here or elsewhere, comes back through refresh(), which sets the boxes again. The settings store
 * holds the choice; the tab keeps no copy of it.
 */
#include "QuarnoTirel/Views/TirelClocksTab.h"

#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoTirel/Views/TirelClockNames.h"
#include "QuarnoTirel/Views/TirelSettingsRules.h"
#include "QuarnoTirel/Views/TirelText.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"
#include "QuarnoTirelCore/TirelClocks.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace quarno {

namespace {

const QString zonesKey = QStringLiteral("tirelClockZones");

} // namespace

TirelClocksTab::TirelClocksTab(SettingsStore& settings, QWidget* parent) : QWidget(parent), settings_(settings) {
    auto* page = new QVBoxLayout(this);
    auto* group = new QGroupBox(tr("Time zones"));
    auto* stack = new QVBoxLayout(group);
    for (std::string_view preset : TirelClocks::presets) {
        const QString id = QString::fromUtf8(preset.data(), static_cast<qsizetype>(preset.size()));
        auto* box = new QCheckBox(TirelClockNames::city(id));
        box->setToolTip(TirelClockNames::zone(id));
        // The stored list is read afresh at the toggle, so a change made elsewhere since the tab
        // was built is not overwritten.
        connect(box, &QCheckBox::toggled, this, [this, id](bool on) {
            settings_.setValue(zonesKey, TirelSettingsRules::zonesAfterToggle(
                                             settings_.stringValue(zonesKey).value_or(QString()), id, on));
        });
        stack->addWidget(box);
        // Same order as the presets: refresh() pairs box i with preset i.
        boxes_.push_back(box);
    }
    auto* note = new TirelText(tr("Your local clock is always shown. Additional clocks follow each region’s "
                                  "daylight saving rules."),
                               TirelPalette::secondary());
    note->setWordWrap(true);
    stack->addWidget(note);
    page->addWidget(group);
    page->addStretch(1);
    connect(&settings_, &SettingsStore::changed, this, [this](const QString& key) {
        if (key == zonesKey) refresh();
    });
    refresh();
}

void TirelClocksTab::refresh() {
    const auto ids = TirelClocks::identifiers(settings_.stringValue(zonesKey).value_or(QString()).toStdString());
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        // Without the blocker, setChecked would emit toggled and write the setting again while it
        // is being read back.
        const QSignalBlocker blocker(boxes_[i]);
        boxes_[i]->setChecked(std::find(ids.begin(), ids.end(), std::string(TirelClocks::presets[i])) != ids.end());
    }
}

} // namespace quarno
