/*
 * Shows a snapshot's Wi-Fi measurements as one block per interface, and a note when there are
 * none. The state's changed signal runs refresh, which passes the samples to blocks_ along with
 * functions that name, create and fill a block. A block starts with placeholders and gets its
 * values only through setSample, which sets every displayed value each time, so it can be given a
 * new sample at any point.
 */
#include "QuarnoTirel/Sections/TirelWiFiDetails.h"

#include <QCoreApplication>

#include "QuarnoTirel/Sections/TirelSectionParts.h"
#include "QuarnoTirel/Sections/TirelSectionRules.h"
#include "QuarnoTirel/Views/TirelDashboardState.h"
#include "QuarnoTirel/Views/TirelDetailRow.h"
#include "QuarnoTirel/Views/TirelText.h"
#include "QuarnoTirel/Views/TirelTexts.h"
#include "QuarnoTirel/Visuals/TirelBlockTitle.h"
#include "QuarnoTirel/Visuals/TirelMetricTile.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"
#include "QuarnoTirel/Visuals/TirelRadioRange.h"

#include <QHBoxLayout>

namespace quarno {

// One Wi-Fi interface.
class TirelWiFiBlock : public QWidget {
public:
    // What only makes sense with the radio on goes into radio_, so setSample can hide it with one
    // call while the name and the on/off text stay visible in the header.
    TirelWiFiBlock() {
        using namespace TirelSectionParts;
        auto* stack = TirelSectionParts::stack(this, 10);
        auto* header = new QHBoxLayout;
        // symbolLabel hands the text label back through name_. The stretch of 1 gives the name the
        // width that power_ leaves.
        header->addWidget(symbolLabel(QStringLiteral("wifi"), QString(), &name_), 1);
        power_ = new TirelText(QString(), TirelPalette::secondary());
        header->addWidget(power_);
        stack->addLayout(header);
        radio_ = new QWidget;
        auto* radioStack = TirelSectionParts::stack(radio_, 10);
        range_ = new TirelRadioRange(std::nullopt, std::nullopt, TirelPalette::network());
        radioStack->addWidget(range_);
        snr_ = new TirelMetricTile(QCoreApplication::translate("quarno::TirelWiFiDetails", "Signal / noise"),
                                   TirelTexts::dash());
        link_ = new TirelMetricTile(QCoreApplication::translate("quarno::TirelWiFiDetails", "Transmit link"),
                                    TirelTexts::dash());
        radioStack->addWidget(row({snr_, link_}, 8));
        channel_ = new TirelDetailRow(QCoreApplication::translate("quarno::TirelWiFiDetails", "Channel"),
                                      QCoreApplication::translate("quarno::TirelWiFiDetails", "Unavailable"));
        radioStack->addWidget(channel_);
        stack->addWidget(radio_);
    }

    // The measurements are set even while radio_ is hidden, so nothing from an earlier sample is
    // left when the radio comes back on. Absent noise, rssi or rate turn into a dash, and an
    // absent channel into "Unavailable".
    void setSample(const WiFiSample& wifi) {
        name_->setTextIfChanged(QString::fromStdString(wifi.interface));
        power_->setTextIfChanged(
            wifi.powered ? QCoreApplication::translate("quarno::TirelWiFiDetails", "On", "the radio is on")
                         : QCoreApplication::translate("quarno::TirelWiFiDetails", "Off", "the radio is off"));
        radio_->setVisible(wifi.powered);
        range_->setLevels(wifi.rssiDBm, wifi.noiseDBm);
        snr_->setValue(TirelSectionRules::signalNoise(wifi.rssiDBm, wifi.noiseDBm));
        link_->setValue(TirelSectionRules::transmit(wifi.transmitMbps));
        channel_->setValue(TirelSectionRules::channel(wifi.channel));
    }

private:
    // Filled through symbolLabel's out parameter, unlike the members below, which the constructor
    // assigns itself. The widgets belong to the block through their Qt parents, so none is deleted
    // by hand.
    TirelText* name_ = nullptr;
    TirelText* power_;
    QWidget* radio_;
    TirelRadioRange* range_;
    TirelMetricTile* snr_;
    TirelMetricTile* link_;
    TirelDetailRow* channel_;
};

TirelWiFiDetails::TirelWiFiDetails(TirelDashboardState& state, QWidget* parent) : QWidget(parent), state_(state) {
    auto* stack = TirelSectionParts::stack(this, 12);
    stack->addWidget(new TirelBlockTitle(
        QCoreApplication::translate("quarno::TirelWiFiDetails", "Wi-Fi radio"),
        QCoreApplication::translate(
            "quarno::TirelWiFiDetails",
            "Local radio measurements. RSSI and noise use dBm; less negative signal is stronger. "
            "Signal-to-noise ratio is RSSI minus noise. Transmit rate is the negotiated link rate, not "
            "internet speed. Network name and location are not requested.")));
    // The blocks enter the stack as one widget, which keeps them between the title and the note
    // however many there are.
    stack->addWidget(blocks_.widget());
    empty_ = TirelSectionParts::note(
        QCoreApplication::translate("quarno::TirelWiFiDetails", "Wi-Fi radio measurements unavailable"));
    stack->addWidget(empty_);
    stack->addWidget(TirelSectionParts::divider());
    connect(&state_, &TirelDashboardState::changed, this, &TirelWiFiDetails::refresh);
    // Fills the section from the state as it is now, since the signal only reports later changes.
    // It has to follow the creation of empty_, which refresh uses.
    refresh();
}

void TirelWiFiDetails::refresh() {
    const auto& snapshot = state_.snapshot();
    // An absent snapshot becomes an empty list, so it takes the same path as a snapshot without
    // Wi-Fi and the note appears in both cases.
    const std::vector<WiFiSample> wifi = snapshot ? snapshot->wifi : std::vector<WiFiSample>{};
    // The interface name is the key that ties a sample to its block, and block looks a widget up
    // by that same name. The second function only creates an empty block; the values come from the
    // third.
    blocks_.syncItems(
        wifi, [](const WiFiSample& w) { return w.interface; }, [](const WiFiSample&) { return new TirelWiFiBlock; },
        [](TirelWiFiBlock* block, const WiFiSample& w) { block->setSample(w); });
    empty_->setVisible(wifi.empty());
}

QWidget* TirelWiFiDetails::block(const std::string& interface) const { return blocks_.row(interface); }

} // namespace quarno
