/*
 * Shows the local time and one row for each further chosen zone. A minute tick and a change of the
 * chosen zones both lead to refresh, which recomputes everything from the state's current time.
 * refresh leaves the listed identifiers in shown_, and rows() later walks that list to read the
 * labels back, so the list and the keyed rows must stay in step.
 */
#include "QuarnoTirel/Sections/TirelClocksSection.h"

#include "QuarnoTirel/Sections/TirelSectionParts.h"
#include "QuarnoTirel/Sections/TirelSectionRules.h"
#include "QuarnoTirel/Views/TirelClockNames.h"
#include "QuarnoTirel/Views/TirelDashboardState.h"
#include "QuarnoTirel/Views/TirelDetailRow.h"
#include "QuarnoTirel/Views/TirelHeading.h"
#include "QuarnoTirel/Visuals/TirelFonts.h"
#include "QuarnoTirel/Visuals/TirelInfo.h"
#include "QuarnoTirelCore/TirelClocks.h"

namespace quarno {

TirelClocksSection::TirelClocksSection(TirelDashboardState& state, QWidget* parent) : QWidget(parent), state_(state) {
    setFont(TirelFonts::system(13));
    auto* stack = TirelSectionParts::stack(this, 8);
    stack->addWidget(new TirelHeading(tr("Clocks"), QString()));
    local_ = new TirelDetailRow(QString(), QString());
    stack->addWidget(local_);
    stack->addWidget(zones_.widget());
    stack->addWidget(new TirelInfo(tr("Choose additional time zones in Settings → Clocks. Each clock "
                                      "follows the region’s daylight-saving rules.")),
                     0, Qt::AlignLeft);
    connect(&state_, &TirelDashboardState::minuteTicked, this, &TirelClocksSection::refresh);
    connect(&state_, &TirelDashboardState::clockZonesChanged, this, &TirelClocksSection::refresh);
    refresh();
}

// The time is read once and used for all rows, so two clocks cannot fall on different sides of a
// minute boundary within one pass.
void TirelClocksSection::refresh() {
    const QDateTime now = state_.now();
    const QTimeZone system = QTimeZone::systemTimeZone();
    const QString localTitle = TirelSectionRules::localClockTitle(system.id());
    if (local_->title() != localTitle) {
        // The local zone changed (or this is the first fill): the row's title is fixed.
        auto* row = new TirelDetailRow(localTitle, QString());
        // replaceWidget hands back the layout item that held the old row, and the caller owns it.
        // Deleting that item does not delete the widget, so the row itself is deleted separately.
        delete layout()->replaceWidget(local_, row);
        delete local_;
        local_ = row;
    }
    local_->setValue(TirelSectionRules::clockText(now, system));
    local_->setToolTip(TirelClockNames::zone(QString::fromUtf8(system.id())).toHtmlEscaped());

    // The local zone already has its own row.
    shown_ = TirelClocks::identifiers(state_.clockZones().toStdString());
    // Must come before the sync, whose callbacks index shown_. The match is on the exact
    // identifier: with Europe/Rome as the local zone, {Europe/Rome, Asia/Tokyo} becomes
    // {Asia/Tokyo}.
    std::erase(shown_, system.id().toStdString());
    zones_.sync(
        shown_,
        [this](std::size_t i) {
            const std::string& id = shown_[i];
            auto* row = new TirelDetailRow(TirelClockNames::city(QString::fromStdString(id)), QString());
            row->setToolTip(TirelClockNames::zone(QString::fromStdString(id)).toHtmlEscaped());
            return row;
        },
        [&](TirelDetailRow* row, std::size_t i) {
            row->setValue(TirelSectionRules::clockText(now, QTimeZone(QByteArray::fromStdString(shown_[i]))));
        });
}

// Returns what the labels currently hold instead of recomputing the times. Each identifier in
// shown_ needs a row in zones_, which refresh sets up by syncing from that same list.
std::vector<std::pair<QString, QString>> TirelClocksSection::rows() const {
    std::vector<std::pair<QString, QString>> out{{local_->title(), local_->value()}};
    for (const std::string& id : shown_) {
        const TirelDetailRow* row = zones_.row(id);
        out.emplace_back(row->title(), row->value());
    }
    return out;
}

} // namespace quarno
