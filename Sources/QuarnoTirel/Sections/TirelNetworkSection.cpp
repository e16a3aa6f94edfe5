/*
 * Shows network rates, observed totals, traffic by process, Wi-Fi details and local interfaces
 * with their addresses. The constructor builds the fixed layout, and refresh, run once there and
 * then on the state's changed signal, fills it from the latest snapshot and the history window.
 * Process rows are keyed by pid and interface cards by name, so both survive a new sample, and a
 * card keeps its own addresses by key in the same way. The traffic chart and the Wi-Fi details are
 * handed the state itself, and refresh leaves them alone. Failures reported by a process row's
 * menu appear in one shared note below the list.
 */
#include "QuarnoTirel/Sections/TirelNetworkSection.h"

#include "QuarnoTirel/Visuals/TirelAccessibleText.h"

#include <QCoreApplication>

#include "QuarnoTirel/Sections/TirelProcessFailureNote.h"
#include "QuarnoTirel/Sections/TirelProcessRowMenu.h"
#include "QuarnoTirel/Sections/TirelProcessTexts.h"
#include "QuarnoTirel/Sections/TirelSectionParts.h"
#include "QuarnoTirel/Sections/TirelSectionRules.h"
#include "QuarnoTirel/Sections/TirelWiFiDetails.h"
#include "QuarnoTirel/Views/TirelDashboardChart.h"
#include "QuarnoTirel/Views/TirelDashboardState.h"
#include "QuarnoTirel/Views/TirelDetailRow.h"
#include "QuarnoTirel/Views/TirelText.h"
#include "QuarnoTirel/Views/TirelTexts.h"
#include "QuarnoTirel/Visuals/TirelBlockTitle.h"
#include "QuarnoTirel/Visuals/TirelFonts.h"
#include "QuarnoTirel/Visuals/TirelMeter.h"
#include "QuarnoTirel/Visuals/TirelMetricTile.h"
#include "QuarnoTirel/Visuals/TirelObservedRange.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QPainter>
#include <QPainterPath>

#include <map>

namespace quarno {

using namespace TirelSectionParts;

// One process's download and upload.
class TirelTrafficRow : public QWidget {
public:
    // The row starts without a process; setSample has to run before it shows anything useful, and
    // the keyed rows do that right after building it.
    TirelTrafficRow(TirelProcessActions& actions, TirelProcessRowMenu::Report report) {
        auto* stack = TirelSectionParts::stack(this, 5);
        name_ = new TirelText(QString(), TirelPalette::primary(), TirelFonts::system(13, QFont::Medium));
        auto* header = new QHBoxLayout;
        header->setSpacing(6);
        header->addWidget(name_);
        // The menu takes the name label, so the label must be created first. This class never
        // writes the label's text itself; it only gives the menu a process.
        menu_ = new TirelProcessRowMenu(this, name_, actions, std::move(report));
        menu_->placeIn(header, 0);
        // Takes up the spare width, so the menu stays next to the name instead of drifting to the
        // far edge.
        header->addStretch(1);
        stack->addLayout(header);
        down_ = new TirelDetailRow(QStringLiteral("↓"), QString());
        up_ = new TirelDetailRow(QStringLiteral("↑"), QString());
        downMeter_ = new TirelMeter(std::nullopt, 1, TirelPalette::network(), 6);
        upMeter_ = new TirelMeter(std::nullopt, 1, TirelPalette::memory(), 6);
        stack->addWidget(row({column({down_, downMeter_}, 4), column({up_, upMeter_}, 4)}, 10));
    }

    // The menu works on a ProcessSample, so one is assembled from the network sample's pid and
    // name plus the start stamp found by the caller. The other fields keep their defaults and
    // should not be relied on through this path.
    void setSample(const ProcessNetworkSample& p, std::uint64_t start, double scale, bool showPid) {
        ProcessSample process;
        process.id = p.id;
        process.name = p.name;
        process.start = start;
        menu_->setProcess(process, showPid);
        const QString name = QString::fromStdString(p.name);
        const QString down = TirelTexts::rate(p.receiveRate);
        const QString up = TirelTexts::rate(p.sendRate);
        down_->setValue(down);
        up_->setValue(up);
        // Both bars use the scale shared by the whole list, so lengths compare across rows and
        // directions. With a scale of 2000000 bytes per second, a download of 500000 is a quarter
        // and an upload of 2000000 is full.
        downMeter_->setValue(p.receiveRate, scale);
        upMeter_->setValue(p.sendRate, scale);
        // Arrows and bars say little to a screen reader, so the row carries one spoken sentence
        // built from the same texts it shows.
        TirelAccessibleText::setName(
            this, QCoreApplication::translate("quarno::TirelNetworkSection", "%1, download %2, upload %3")
                      .arg(name, down, up));
    }

private:
    TirelText* name_;
    TirelProcessRowMenu* menu_;
    TirelDetailRow* down_;
    TirelDetailRow* up_;
    TirelMeter* downMeter_;
    TirelMeter* upMeter_;
};

// One address of an interface: its family over the selectable address.
class TirelAddressRow : public QWidget {
public:
    TirelAddressRow() {
        auto* stack = TirelSectionParts::stack(this, 3);
        family_ = new TirelText(QString(), TirelPalette::secondary(), TirelFonts::system(12));
        address_ = new TirelText(QString(), TirelPalette::primary(), TirelFonts::monospaced(12));
        address_->setWordWrap(true);
        // With the width hint ignored, a long IPv6 address takes the width it is given instead of
        // forcing the whole section wider.
        address_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        address_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        stack->addWidget(family_);
        stack->addWidget(address_);
    }
    // Refreshes call this again for an address already listed, and the row is the same widget as
    // before.
    void setAddress(const NetworkAddress& address) {
        family_->setTextIfChanged(QString::fromStdString(address.family));
        address_->setTextIfChanged(QString::fromStdString(address.address));
    }

private:
    TirelText* family_;
    TirelText* address_;
};

// A local interface and its addresses on a faint rounded card.
class TirelInterfaceCard : public QWidget {
public:
    TirelInterfaceCard() {
        auto* stack = TirelSectionParts::stack(this, 8);
        stack->setContentsMargins(10, 10, 10, 10);
        // The helper hands the text label back through the pointer; setInterface depends on it
        // being set here.
        stack->addWidget(symbolLabel(QStringLiteral("network"), QString(), &name_));
        stack->addWidget(addresses_.widget());
        none_ = note(QCoreApplication::translate("quarno::TirelNetworkSection", "No local address reported"));
        stack->addWidget(none_);
    }

    // Picks this interface's addresses out of the full list. The two vectors grow together, so
    // index i means the same address in both. The stored pointers refer into the caller's list and
    // are used only before this call returns.
    void setInterface(const std::string& name, const std::vector<NetworkAddress>& all) {
        name_->setTextIfChanged(QString::fromStdString(name));
        std::vector<std::string> ids;
        std::vector<const NetworkAddress*> own;
        for (const NetworkAddress& a : all) {
            if (a.interface != name) continue;
            ids.push_back(a.id());
            own.push_back(&a);
        }
        // With addresses for en0, lo0 and en0 in the list, the en0 card syncs two rows, from the
        // first and third entries. A repeated address id gets a single row, filled from its first
        // occurrence.
        addresses_.sync(
            ids, [](std::size_t) { return new TirelAddressRow; },
            [&](TirelAddressRow* row, std::size_t i) { row->setAddress(*own[i]); });
        none_->setVisible(own.empty());
    }

protected:
    // The color is resolved while painting, so a repaint picks up the widget's current appearance.
    // Qt paints a parent before its children, which leaves the labels on top of the card.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 8, 8);
        painter.fillPath(path, TirelPalette::withOpacity(TirelPalette::primary().resolved(*this), 0.04));
    }

private:
    TirelText* name_ = nullptr;
    TirelKeyedRows<std::string, TirelAddressRow> addresses_{8};
    TirelText* none_;
};

TirelNetworkSection::TirelNetworkSection(TirelDashboardState& state, QWidget* parent) : QWidget(parent), state_(state) {
    const QString dash = TirelTexts::dash();
    auto* stack = TirelSectionParts::stack(this, 16);
    download_ = new TirelMetricTile(QCoreApplication::translate("quarno::TirelNetworkSection", "↓ Download"), dash,
                                    TirelPalette::network());
    upload_ = new TirelMetricTile(QCoreApplication::translate("quarno::TirelNetworkSection", "↑ Upload"), dash,
                                  TirelPalette::memory());
    stack->addWidget(row({download_, upload_}, 8));
    // Refresh does not touch this chart; it takes the state in its constructor.
    stack->addWidget(new TirelDashboardChart(state_, TirelDashboardChart::Kind::network, 154));
    received_ = new TirelObservedRange({}, [](double v) { return QStringLiteral("↓ ") + TirelTexts::rate(v); });
    sent_ = new TirelObservedRange({}, [](double v) { return QStringLiteral("↑ ") + TirelTexts::rate(v); });
    stack->addWidget(column({received_, sent_}, 4));
    scale_ = new TirelText(QString(), TirelPalette::secondary(), TirelFonts::system(12));
    stack->addWidget(scale_);
    stack->addWidget(new TirelBlockTitle(
        QCoreApplication::translate("quarno::TirelNetworkSection", "Observed since launch"),
        QCoreApplication::translate(
            "quarno::TirelNetworkSection",
            "Download is above the center line; upload below, on one scale. Totals accumulate observed "
            "physical-interface counters and are not durable history. Resets and new interfaces start a "
            "new baseline.")));
    downloaded_ = new TirelMetricTile(QCoreApplication::translate("quarno::TirelNetworkSection", "Downloaded"), dash,
                                      TirelPalette::network());
    uploaded_ = new TirelMetricTile(QCoreApplication::translate("quarno::TirelNetworkSection", "Uploaded"), dash,
                                    TirelPalette::memory());
    stack->addWidget(row({downloaded_, uploaded_}, 8));
    stack->addWidget(divider());
    stack->addWidget(new TirelBlockTitle(
        QCoreApplication::translate("quarno::TirelNetworkSection", "Traffic by process"),
        QCoreApplication::translate(
            "quarno::TirelNetworkSection",
            "Current all-interface counters refresh every 5 seconds. Scope differs from the "
            "physical-interface history above. Both bars share the largest listed rate; no historical "
            "process traffic is retained.")));
    stack->addWidget(traffic_.widget());
    // Starts blank because the wording depends on the snapshot; refresh sets it together with its
    // visibility.
    noTraffic_ = note(QString());
    stack->addWidget(noTraffic_);
    // Sits outside the keyed rows, so a message does not vanish when the row that caused it is
    // dropped.
    trafficFailure_ = new TirelProcessFailureNote;
    stack->addWidget(trafficFailure_);
    stack->addWidget(divider());
    stack->addWidget(new TirelWiFiDetails(state_));
    stack->addWidget(new TirelBlockTitle(
        QCoreApplication::translate("quarno::TirelNetworkSection", "Local interfaces"),
        QCoreApplication::translate(
            "quarno::TirelNetworkSection",
            "Addresses belong to the listed local interfaces. A public internet IP is not queried. Wi-Fi "
            "radio measurements are shown separately; VPN state is not inferred.")));
    stack->addWidget(interfaces_.widget());
    noInterfaces_ = note(QCoreApplication::translate("quarno::TirelNetworkSection", "Local interfaces unavailable"));
    stack->addWidget(noInterfaces_);

    connect(&state_, &TirelDashboardState::changed, this, &TirelNetworkSection::refresh);
    // Runs last, once the tiles, notes and texts it writes to exist.
    refresh();
}

void TirelNetworkSection::refresh() {
    const auto& snapshot = state_.snapshot();
    const TirelHistoryWindow window = state_.window();
    download_->setValue(TirelTexts::rate(snapshot ? snapshot->receiveRate : std::nullopt));
    upload_->setValue(TirelTexts::rate(snapshot ? snapshot->sendRate : std::nullopt));
    std::vector<double> rx;
    std::vector<double> tx;
    // Unknown rates are skipped, while a measured 0 is kept and can become the low end of the
    // range. Receive and send are tested separately, so the two lists may differ in length: a
    // sample with only a receive rate adds to the first alone.
    for (const TirelSnapshot* sample : window.samples) {
        if (sample->receiveRate) rx.push_back(*sample->receiveRate);
        if (sample->sendRate) tx.push_back(*sample->sendRate);
    }
    received_->setValues(std::move(rx));
    sent_->setValues(std::move(tx));
    // One figure covers both directions, hence the plus-minus sign: the chart draws download above
    // and upload below the center line on the same scale.
    scale_->setTextIfChanged(QCoreApplication::translate("quarno::TirelNetworkSection", "Scale: ±%1")
                                 .arg(TirelTexts::rate(TirelHistorySeries::networkMaximum(window))));
    downloaded_->setValue(TirelTexts::binaryBytes(snapshot ? snapshot->receivedSinceLaunch : std::nullopt));
    uploaded_->setValue(TirelTexts::binaryBytes(snapshot ? snapshot->sentSinceLaunch : std::nullopt));

    // This list decides the rows, the shared scale, the pid display and whether the empty note
    // shows, so those always describe the same processes.
    const std::vector<ProcessNetworkSample> kept = TirelSectionRules::traffic(snapshot);
    const double scale = TirelSectionRules::trafficScale(kept);
    // Network samples are matched to start stamps by pid through the process list. Building the
    // map once avoids searching that list again for every row; if a pid occurs twice, the first
    // start is kept.
    std::map<std::int32_t, std::uint64_t> starts;
    if (snapshot)
        for (const ProcessSample& p : snapshot->processes) starts.emplace(p.id, p.start);
    // Looked up by pid below; a row whose pid is in the result is told to show it.
    const auto shared = TirelProcessTexts::sharedNames(kept);
    traffic_.syncItems(
        kept, [](const ProcessNetworkSample& p) { return p.id; },
        [this](const ProcessNetworkSample&) {
            // The report callback lives on in the row after refresh returns, so it captures only
            // the section and none of refresh's locals. It reaches the note through the member
            // when a failure arrives.
            return new TirelTrafficRow(state_.processActions(),
                                       [this](const QString& failure) { trafficFailure_->showFailure(failure); });
        },
        [&](TirelTrafficRow* row, const ProcessNetworkSample& p) {
            // A process that left the list has no start stamp here: its menu offers no ending.
            const auto start = starts.find(p.id);
            // A start of 0 stands for a pid not found in the process list. For example, traffic
            // for pid 812 with no matching process still gets its rates and bars, but the menu
            // receives 0.
            row->setSample(p, start == starts.end() ? 0 : start->second, scale, shared.count(p.id) != 0);
        });
    // The text is brought up to date even while hidden, so it is already right when the list
    // becomes empty.
    noTraffic_->setTextIfChanged(TirelSectionRules::trafficEmptyText(snapshot));
    noTraffic_->setVisible(kept.empty());

    const std::vector<std::string> names = TirelSectionRules::addressInterfaces(snapshot);
    // The update step runs once per distinct name, and it reads the snapshot without checking it.
    // That relies on addressInterfaces returning no names when there is no snapshot.
    interfaces_.sync(
        names, [](std::size_t) { return new TirelInterfaceCard; },
        [&](TirelInterfaceCard* card, std::size_t i) { card->setInterface(names[i], snapshot->networkAddresses); });
    noInterfaces_->setVisible(names.empty());
}

// Null for a pid without a row. The pointer is good only until a refresh drops that process,
// because the keyed rows delete the widget then.
QWidget* TirelNetworkSection::trafficRow(std::int32_t pid) const { return traffic_.row(pid); }
// Follows the same rule as the process rows, with the exact interface name as the key.
QWidget* TirelNetworkSection::interfaceCard(const std::string& name) const { return interfaces_.row(name); }

} // namespace quarno
