/*
 * Builds the battery and power section once and then updates its widgets in place from the
 * dashboard state. The constructor lays out two parts, a battery block and the system power rows,
 * with placeholder texts. refresh runs once at the end of construction and again on each changed
 * signal, and copies the current snapshot into the widgets. Without a battery the block gives way
 * to a note and the rest of the update is skipped.
 */
#include "QuarnoTirel/Sections/TirelBatterySection.h"

#include "QuarnoTirel/Sections/TirelSectionParts.h"
#include "QuarnoTirel/Sections/TirelSectionRules.h"
#include "QuarnoTirel/Views/TirelCardRules.h"
#include "QuarnoTirel/Views/TirelDashboardState.h"
#include "QuarnoTirel/Views/TirelDetailRow.h"
#include "QuarnoTirel/Views/TirelReadingTexts.h"
#include "QuarnoTirel/Views/TirelText.h"
#include "QuarnoTirel/Views/TirelTexts.h"
#include "QuarnoTirel/Visuals/TirelBlockTitle.h"
#include "QuarnoTirel/Visuals/TirelMeter.h"
#include "QuarnoTirel/Visuals/TirelMetricTile.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"
#include "QuarnoTirel/Visuals/TirelScalarHistory.h"

namespace quarno {

TirelBatterySection::TirelBatterySection(TirelDashboardState& state, QWidget* parent) : QWidget(parent), state_(state) {
    using namespace TirelSectionParts;
    const QString dash = TirelTexts::dash();
    const QString unavailable = tr("Unavailable");
    auto* stack = TirelSectionParts::stack(this, 16);

    // The battery widgets share one parent, so refresh can show or hide them with a single call.
    battery_ = new QWidget;
    auto* block = TirelSectionParts::stack(battery_, 16);
    charge_ = new TirelMetricTile(tr("Charge"), dash, TirelPalette::cpu());
    source_ = new TirelMetricTile(tr("Power source"), unavailable);
    block->addWidget(row({charge_, source_}, 8));
    // Charge and capacity are percentages, so both meters run to 100 and start without a value.
    chargeMeter_ = new TirelMeter(std::nullopt, 100, TirelPalette::cpu(), 12);
    block->addWidget(chargeMeter_);
    block->addWidget(new TirelBlockTitle(tr("Charge history")));
    history_ = new TirelScalarHistory({});
    block->addWidget(history_);
    status_ = new TirelDetailRow(tr("Battery"), unavailable);
    block->addWidget(status_);
    // The estimate's title changes with what the battery reports, so its row is replaced.
    estimateHolder_ = new QWidget;
    // Gives the holder the layout to which refresh adds the estimate row; the row itself is first
    // made there.
    TirelSectionParts::stack(estimateHolder_, 0);
    block->addWidget(estimateHolder_);
    block->addWidget(divider());
    block->addWidget(
        new TirelBlockTitle(tr("Battery health"), tr("Maximum capacity and condition are the values reported by the "
                                                     "desktop, refreshed every 5 minutes. Missing values are not "
                                                     "estimated.")));
    capacity_ = new TirelMetricTile(tr("Maximum capacity"), dash);
    cycles_ = new TirelMetricTile(tr("Charge cycles"), dash);
    block->addWidget(row({capacity_, cycles_}, 8));
    capacityMeter_ = new TirelMeter(std::nullopt, 100, TirelPalette::memory(), 10);
    block->addWidget(capacityMeter_);
    condition_ = new TirelDetailRow(tr("Condition"), unavailable);
    block->addWidget(condition_);
    stack->addWidget(battery_);

    // Starts empty because refresh chooses between two texts for it.
    none_ = note(QString());
    stack->addWidget(none_);
    stack->addWidget(divider());
    stack->addWidget(
        new TirelBlockTitle(tr("System power"), tr("Thermal state is a desktop condition, not a temperature "
                                                   "measurement.")));
    // Shown just when there is no battery, as the tile in the battery block gives the same value
    // otherwise.
    powerSource_ = new TirelDetailRow(tr("Power source"), unavailable);
    // The desktops' name for the power-profiles mode that saves energy.
    lowPower_ = new TirelDetailRow(tr("Power Saver"), unavailable);
    thermal_ = new TirelDetailRow(tr("Thermal state"), unavailable);
    stack->addWidget(powerSource_);
    stack->addWidget(lowPower_);
    stack->addWidget(thermal_);

    connect(&state_, &TirelDashboardState::changed, this, &TirelBatterySection::refresh);
    // The signal reports later changes, so the present state has to be read once here.
    refresh();
}

void TirelBatterySection::refresh() {
    const auto& snapshot = state_.snapshot();
    // Both the snapshot and its battery may be missing. This one flag guards the accesses to the
    // battery below.
    const bool hasBattery = snapshot && snapshot->battery;
    battery_->setVisible(hasBattery);
    none_->setVisible(!hasBattery);
    // No sample yet and a sample without a battery are different cases: the first is a matter of
    // waiting, the second a result.
    none_->setTextIfChanged(snapshot ? tr("No internal battery reported") : tr("Waiting for the first sample…"));
    const QString source = snapshot ? TirelReadingTexts::powerSource(snapshot->powerSource) : tr("Unavailable");
    powerSource_->setVisible(!hasBattery);
    powerSource_->setValue(source);
    lowPower_->setValue(TirelSectionRules::lowPowerMode(snapshot));
    thermal_->setValue(snapshot ? TirelReadingTexts::thermalState(snapshot->thermalState) : tr("Unavailable"));
    // The system power rows are up to date at this point. The battery widgets keep their old
    // values while hidden and are filled again when a battery is reported.
    if (!hasBattery) return;

    const BatterySample& battery = *snapshot->battery;
    const QString charge = TirelTexts::percent1(battery.charge);
    charge_->setValue(charge);
    source_->setValue(source);
    chargeMeter_->setValue(battery.charge, 100);

    const TirelHistoryWindow window = state_.window();
    TirelScalarHistory::Content content;
    // A snapshot without a battery or without a charge gives no value, rather than a zero that
    // would look like an empty battery.
    content.points = TirelHistorySeries::series(window, [](const TirelSnapshot& s) -> std::optional<double> {
        return s.battery ? s.battery->charge : std::nullopt;
    });
    // Points and domain come from the same window, so the curve and its time axis agree.
    content.domain = window.domain();
    // Fixed at 100 and not fitted to the data, so a small drop does not look like a large one.
    content.maximum = 100;
    content.color = TirelPalette::cpu();
    content.scale = TirelTexts::percentRange(0, 100);
    content.format = [](double v) { return TirelTexts::percent1(v); };
    // The label describes the graph in words with the same formatted charge as the tile above, so
    // the two cannot differ.
    content.label = tr("Battery charge history. Current %1.").arg(charge);
    history_->setContent(std::move(content));

    status_->setValue(TirelCardRules::batteryStatus(battery));
    const TirelSectionRules::Estimate estimate = TirelSectionRules::batteryEstimate(battery);
    // A new row is needed the first time and whenever the title changes. With the same title the
    // present row stays and just its value is set below.
    if (!estimate_ || estimate_->title() != estimate.title) {
        // Deleting a widget also takes it out of its parent's layout, so the holder never has two
        // rows. On the first run the pointer is null and this does nothing.
        delete estimate_;
        estimate_ = new TirelDetailRow(estimate.title, estimate.value);
        estimateHolder_->layout()->addWidget(estimate_);
    }
    estimate_->setValue(estimate.value);

    // Health is reported apart from the charge and may be missing although there is a battery. The
    // capacity then has no value, and the tile and the meter both get that empty value.
    const std::optional<double> maximum =
        snapshot->batteryHealth ? snapshot->batteryHealth->maximumCapacity : std::nullopt;
    capacity_->setValue(TirelTexts::percent1(maximum));
    // A count of zero is a reported value and shows as "0"; the dash stands for no report.
    cycles_->setValue(snapshot->batteryCycleCount ? QString::number(*snapshot->batteryCycleCount) : TirelTexts::dash());
    capacityMeter_->setValue(maximum, 100);
    // Two things can be missing here, the health report as a whole or just its condition, and both
    // show as "Unavailable".
    const std::optional<std::string> condition =
        snapshot->batteryHealth ? snapshot->batteryHealth->condition : std::nullopt;
    condition_->setValue(condition ? TirelReadingTexts::batteryCondition(*condition) : tr("Unavailable"));
}

} // namespace quarno
