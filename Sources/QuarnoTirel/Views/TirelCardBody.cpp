/*
 * Builds the widgets of one dashboard card for a fixed module and fills them with values from the
 * shared dashboard state. The constructor runs build(), which appends legends, detail rows and
 * notes to vectors in a module-specific order, and then refresh(), which writes into those vectors
 * by index. The two switches therefore have to change together: a label inserted in build() shifts
 * the indexes that refresh() uses. The headline is kept in full beside the label that shows it, so
 * it can be fitted again whenever the text or the width changes.
 */
#include "QuarnoTirel/Views/TirelCardBody.h"

#include "QuarnoTirel/Sections/TirelProcessFailureNote.h"
#include "QuarnoTirel/Sections/TirelProcessRowMenu.h"
#include "QuarnoTirel/Sections/TirelProcessTexts.h"
#include "QuarnoTirel/Sections/TirelSectionParts.h"
#include "QuarnoTirel/Sections/TirelSectionRules.h"

#include "QuarnoTirel/Views/TirelCardRules.h"
#include "QuarnoTirel/Views/TirelClockNames.h"
#include "QuarnoTirel/Views/TirelCompositionBar.h"
#include "QuarnoTirel/Views/TirelDashboardChart.h"
#include "QuarnoTirel/Views/TirelDashboardState.h"
#include "QuarnoTirel/Views/TirelDetailRow.h"
#include "QuarnoTirel/Views/TirelLegend.h"
#include "QuarnoTirel/Views/TirelReadingTexts.h"
#include "QuarnoTirel/Views/TirelSymbols.h"
#include "QuarnoTirel/Views/TirelText.h"
#include "QuarnoTirel/Views/TirelTexts.h"
#include "QuarnoTirel/Visuals/TirelFonts.h"
#include "QuarnoTirel/Visuals/TirelMeter.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>
#include <QVBoxLayout>

#include <algorithm>

namespace quarno {

namespace {

using namespace TirelTexts;

QString utf8(const std::string& text) { return QString::fromStdString(text); }

} // namespace

QString TirelCardBody::localTime(const QDateTime& now, const QLocale& locale) {
    // The locale's short time style, which for some locales carries seconds: hours and minutes only.
    QString format = locale.timeFormat(QLocale::ShortFormat);
    // Drops the seconds together with the separator before them: "h:mm:ss AP" becomes "h:mm AP"
    // and "HH.mm.ss" becomes "HH.mm". A format without seconds passes through unchanged.
    format.remove(QRegularExpression(QStringLiteral("[:.]ss?")));
    return locale.toString(now.toLocalTime().time(), format.trimmed());
}

// The system zone's id goes through TirelClockNames::city(), which derives a label from it and
// looks up a translation. A city that has no translation keeps the derived label.
QString TirelCardBody::localZoneLabel() {
    return TirelClockNames::city(QString::fromUtf8(QTimeZone::systemTimeZoneId()));
}

QString TirelCardBody::localZoneLabel(TirelModule module) {
    return module == TirelModule::clocks ? localZoneLabel() : QString();
}

// The card keeps a reference to `state`, which must outlive it. `isExpanded` may be empty;
// refresh() then draws the chevron as closed.
TirelCardBody::TirelCardBody(TirelDashboardState& state, TirelModule module, std::function<bool()> isExpanded,
                             QWidget* parent)
    : QWidget(parent), state_(state), module_(module), isExpanded_(std::move(isExpanded)) {
    setFont(TirelFonts::system(12, QFont::Medium));
    build();
    // The clock has to move on even when no new sample arrives, so this card also refreshes on the
    // minute tick. The connection ends with the card, as it is the receiver.
    if (module_ == TirelModule::clocks)
        connect(&state_, &TirelDashboardState::minuteTicked, this, &TirelCardBody::refresh);
    // Has to follow build(), because refresh() uses the chevron and the module's labels without
    // null checks. It replaces the placeholder dashes before the card is first shown.
    refresh();
}

void TirelCardBody::build() {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    const DynamicColor& color = TirelPalette::color(module_);
    titleRow->addWidget(new TirelSymbol(symbol(module_), color, 13));
    titleRow->addWidget(new TirelText(title(module_), color, TirelFonts::system(13, QFont::DemiBold)));
    titleRow->addStretch(1);
    titleRow->addSpacing(4);
    chevron_ = new TirelSymbol(QStringLiteral("chevron.right"), TirelPalette::cpu(), 10);
    titleRow->addWidget(chevron_);
    stack->addLayout(titleRow);

    // Network and process cards get no headline, so value_ stays null for them; refresh() and
    // fitHeadline() test for that.
    if (module_ != TirelModule::network && module_ != TirelModule::processes) {
        auto* valueRow = new QHBoxLayout;
        valueRow->setSpacing(5);
        value_ = new TirelText(QString(), TirelPalette::primary(), TirelFonts::system(22, QFont::DemiBold));
        value_->setFigure(true);
        // Baseline alignment puts the small suffix on the same text line as the 22-point figure.
        valueRow->addWidget(value_, 0, Qt::AlignBaseline);
        if (module_ == TirelModule::memory || module_ == TirelModule::disk) {
            // The second argument of tr() is a disambiguation that lets translators treat "used"
            // and "free" differently from the same words elsewhere.
            suffix_ = new TirelText(module_ == TirelModule::memory ? tr("used", "memory") : tr("free", "disk space"),
                                    TirelPalette::secondary());
            valueRow->addWidget(suffix_, 0, Qt::AlignBaseline);
        }
        valueRow->addStretch(1);
        stack->addLayout(valueRow);
    }

    auto note = [&](const QString& text) {
        auto* label = new TirelText(text, TirelPalette::secondary());
        label->setWordWrap(true);
        notes_.push_back(label);
        stack->addWidget(label);
        return label;
    };
    // Unlike the note and detail helpers, this one registers the legend but leaves its placing to
    // the caller, because the CPU card sets two side by side and the disk card nests them in
    // capacity_.
    auto legend = [&](const QString& title, const DynamicColor& c, TirelLegend::Style style) {
        auto* l = new TirelLegend(title, dash(), c, style);
        legends_.push_back(l);
        return l;
    };
    auto detail = [&](const QString& title) {
        auto* d = new TirelDetailRow(title, dash());
        details_.push_back(d);
        stack->addWidget(d);
        return d;
    };

    switch (module_) {
    case TirelModule::cpu: {
        stack->addWidget(
            new TirelDashboardChart(state_, TirelDashboardChart::Kind::cpu, TirelDashboardChart::cpuCardHeight));
        auto* row = new QHBoxLayout;
        // User is created before System, which makes it legends_[0]; creation order, not position
        // in the layout, decides the index.
        row->addWidget(legend(tr("User"), TirelPalette::cpu(), TirelLegend::Style::compact));
        row->addStretch(1);
        row->addSpacing(4);
        row->addWidget(legend(tr("System"), TirelPalette::system(), TirelLegend::Style::compact));
        stack->addLayout(row);
        note(tr("0–100% across all logical cores"));
        break;
    }
    case TirelModule::memory: {
        composition_ = new TirelCompositionBar;
        stack->addWidget(composition_);
        stack->addWidget(legend(tr("Active"), TirelPalette::memory(), TirelLegend::Style::summary));
        stack->addWidget(legend(tr("Wired"), TirelPalette::system(), TirelLegend::Style::summary));
        stack->addWidget(legend(tr("Compressed"), TirelPalette::network(), TirelLegend::Style::summary));
        stack->addWidget(legend(tr("Other / free"), TirelPalette::secondary(), TirelLegend::Style::summary));
        stack->addWidget(TirelSectionParts::divider());
        detail(tr("Physical"));
        detail(tr("Pressure"));
        detail(tr("Swap used"));
        break;
    }
    case TirelModule::network:
        stack->addWidget(new TirelDashboardChart(state_, TirelDashboardChart::Kind::network,
                                                 TirelDashboardChart::networkCardHeight));
        stack->addWidget(legend(tr("↓ Download"), TirelPalette::network(), TirelLegend::Style::summary));
        stack->addWidget(legend(tr("↑ Upload"), TirelPalette::memory(), TirelLegend::Style::summary));
        note(QString());
        break;
    case TirelModule::disk: {
        // Meter, legends and capacity row share this one parent so that refresh() can hide them
        // with a single call and show the note in their place.
        capacity_ = new QWidget;
        auto* inner = new QVBoxLayout(capacity_);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->setSpacing(8);
        meter_ = new TirelMeter(std::nullopt, 1, TirelPalette::disk(), 4);
        inner->addWidget(meter_);
        inner->addWidget(legend(tr("Used"), TirelPalette::disk(), TirelLegend::Style::summary));
        inner->addWidget(legend(tr("Free"), TirelPalette::secondary(), TirelLegend::Style::summary));
        // Registered by hand, since the detail helper would put the row in the outer stack, where
        // hiding capacity_ would not reach it.
        auto* capacity = new TirelDetailRow(tr("Capacity"), dash());
        details_.push_back(capacity);
        inner->addWidget(capacity);
        stack->addWidget(capacity_);
        note(tr("Capacity unavailable"));
        break;
    }
    case TirelModule::processes:
        // The rows go in first so that both notes stand below them. refresh() toggles the first
        // note; the second, which explains the scale, stays visible.
        addProcessRows();
        note(tr("Process samples unavailable"));
        note(tr("CPU: 100% = one logical core"));
        break;
    case TirelModule::battery:
        meter_ = new TirelMeter(std::nullopt, 100, TirelPalette::cpu(), 4);
        // The five rows below become details_[0] to details_[4]. Maximum capacity and Condition
        // take turns with Health: the pair shows when health data exists, the single row when it
        // does not.
        stack->addWidget(meter_);
        //: The power source: mains, battery or UPS.
        detail(tr("Source"));
        //: The battery's charging state.
        detail(tr("Battery"));
        detail(tr("Maximum capacity"));
        detail(tr("Condition"));
        detail(tr("Health"));
        break;
    case TirelModule::gpu:
        meter_ = new TirelMeter(std::nullopt, 100, TirelPalette::network(), 4);
        stack->addWidget(meter_);
        note(QString());
        break;
    case TirelModule::clocks:
    case TirelModule::quarno:
        note(QString());
        break;
    }
    // Takes up spare height at the bottom, so the content stays at the top when the card is taller
    // than it needs.
    stack->addStretch(1);
}

void TirelCardBody::addProcessRows() {
    // The cast holds because build() has already installed a QVBoxLayout on this widget; calling
    // this earlier would yield a null layout.
    auto* stack = static_cast<QVBoxLayout*>(layout());
    auto* header = new QHBoxLayout;
    header->addWidget(new TirelText(tr("Process"), TirelPalette::secondary()));
    header->addStretch(1);
    // Header and figures pass through the same helper with the same width, which keeps the
    // right-aligned columns in line across separate row layouts.
    auto column = [](TirelText* text, int width) {
        text->setFixedWidth(width);
        text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return text;
    };
    // A column is as wide as its figures ("100%", "572.2 MiB") or its title, whichever is wider.
    auto* cpuTitle = new TirelText(tr("CPU"), TirelPalette::secondary());
    auto* memoryTitle = new TirelText(tr("RAM · RSS"), TirelPalette::secondary());
    const int cpuWidth = std::max(48, cpuTitle->sizeHint().width());
    // A title that needs 80 pixels in some language widens the column to 80, while one that needs
    // 50 leaves it at 68.
    const int memoryWidth = std::max(68, memoryTitle->sizeHint().width());
    header->addWidget(column(cpuTitle, cpuWidth));
    header->addWidget(column(memoryTitle, memoryWidth));
    stack->addLayout(header);
    // Three rows match the limit that topProcesses() asks for. They are created once and reused,
    // so a change in ranking rewrites their texts instead of rebuilding widgets.
    for (int i = 0; i < 3; ++i) {
        // The menu starts as null because its constructor needs the row widget and the name label,
        // which have to exist first.
        ProcessRow row{new QWidget, new TirelText(QString(), TirelPalette::primary()),
                       column(new TirelText(QString(), TirelPalette::primary()), cpuWidth),
                       column(new TirelText(QString(), TirelPalette::primary()), memoryWidth), nullptr};
        auto* line = new QHBoxLayout(row.row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(4);
        line->addWidget(row.name);
        // The callback reads processFailure_ when it runs, not when it is created, so the note may
        // be made after the loop. It must exist before a menu can report a failure.
        row.menu = new TirelProcessRowMenu(row.row, row.name, state_.processActions(),
                                           [this](const QString& failure) { processFailure_->showFailure(failure); });
        row.menu->placeIn(line, 0);
        line->addStretch(1);
        line->addWidget(row.cpu);
        line->addWidget(row.memory);
        stack->addWidget(row.row);
        // Copies plain pointers; the widgets themselves belong to their Qt parents, so the vector
        // frees nothing.
        processRows_.push_back(row);
    }
    processFailure_ = new TirelProcessFailureNote;
    stack->addWidget(processFailure_);
}

// Returns null past the last row and on cards without process rows. A row that is hidden for lack
// of a process still returns its menu.
TirelProcessRowMenu* TirelCardBody::processMenu(std::size_t index) const {
    return index < processRows_.size() ? processRows_[index].menu : nullptr;
}

void TirelCardBody::refresh() {
    // The snapshot is an optional and may be empty before there is a sample, so the cases below
    // check it before reading a member.
    const auto& snapshot = state_.snapshot();
    // The expansion state is asked for here and not stored, so a change shows at the next refresh.
    chevron_->setName(isExpanded_ && isExpanded_() ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"));
    if (value_) {
        // The clocks card formats the time itself, since summaryValue() returns a fixed title for
        // that module.
        headline_ =
            module_ == TirelModule::clocks ? localTime(state_.now()) : TirelCardRules::summaryValue(module_, snapshot);
        fitHeadline();
    }
    const QString zone = localZoneLabel(module_);
    switch (module_) {
    case TirelModule::cpu:
        legends_[0]->setValue(percent0(snapshot ? snapshot->cpuUser : std::nullopt));
        legends_[1]->setValue(percent0(snapshot ? snapshot->cpuSystem : std::nullopt));
        break;
    case TirelModule::memory: {
        // Reads an optional member through a pointer to it, so a missing snapshot and a missing
        // reading give the same empty value. memoryTotal is not optional, which is why it is
        // wrapped separately.
        auto field = [&](std::optional<std::uint64_t> TirelSnapshot::*m) {
            return snapshot ? (*snapshot).*m : std::nullopt;
        };
        composition_->setValues(field(&TirelSnapshot::memoryActive), field(&TirelSnapshot::memoryWired),
                                field(&TirelSnapshot::memoryCompressed),
                                snapshot ? std::optional(snapshot->memoryTotal) : std::nullopt);
        legends_[0]->setValue(binaryBytes(field(&TirelSnapshot::memoryActive)));
        legends_[1]->setValue(binaryBytes(field(&TirelSnapshot::memoryWired)));
        legends_[2]->setValue(binaryBytes(field(&TirelSnapshot::memoryCompressed)));
        // Derived from total and used memory, not from the three legends above, so the four
        // figures need not add up to the physical total.
        legends_[3]->setValue(binaryBytes(TirelCardRules::memoryRemainder(snapshot)));
        details_[0]->setValue(binaryBytes(snapshot ? std::optional(snapshot->memoryTotal) : std::nullopt));
        details_[1]->setValue(snapshot ? TirelReadingTexts::pressure(snapshot->pressure)
                                       : TirelReadingTexts::unavailable());
        details_[2]->setValue(binaryBytes(field(&TirelSnapshot::swapUsed)));
        break;
    }
    case TirelModule::network: {
        legends_[0]->setValue(rate(snapshot ? snapshot->receiveRate : std::nullopt));
        legends_[1]->setValue(rate(snapshot ? snapshot->sendRate : std::nullopt));
        QStringList names;
        if (snapshot)
            for (const auto& name : snapshot->networkInterfaces) names << utf8(name);
        const QString joined = names.join(QStringLiteral(", "));
        // A missing snapshot and an empty interface list both end in the same fallback text.
        notes_[0]->setTextIfChanged(joined.isEmpty() ? tr("Interfaces unavailable") : joined);
        break;
    }
    case TirelModule::disk: {
        // A total of zero counts as unknown. These tests cover the ones in diskUsed(), so `used`
        // is sure to hold a value where it is dereferenced below.
        const bool known = snapshot && snapshot->diskTotal && *snapshot->diskTotal > 0 && snapshot->diskAvailable;
        capacity_->setVisible(known);
        notes_[0]->setVisible(!known);
        if (known) {
            const auto used = TirelCardRules::diskUsed(snapshot);
            // The meter's full scale comes from usableOf() on used and available space, not from
            // the capacity shown in the row beneath.
            meter_->setValue(static_cast<double>(*used),
                             static_cast<double>(TirelSectionRules::usableOf(*used, *snapshot->diskAvailable)));
            legends_[0]->setValue(decimalBytes(used));
            legends_[1]->setValue(decimalBytes(snapshot->diskAvailable));
            details_[0]->setValue(decimalBytes(snapshot->diskTotal));
        }
        break;
    }
    case TirelModule::processes: {
        const auto top = TirelCardRules::topProcesses(snapshot);
        const auto shared = TirelProcessTexts::sharedNames(top);
        for (std::size_t i = 0; i < processRows_.size(); ++i) {
            ProcessRow& row = processRows_[i];
            row.row->setVisible(i < top.size());
            // With two processes the third row is hidden and keeps its old texts; texts() passes
            // over it because it is not visible.
            if (i >= top.size()) continue;
            const QString name = utf8(top[i].name);
            row.name->setTextIfChanged(name);
            // The flag tells the menu whether this process's id is in the set that sharedNames()
            // built from the listed processes.
            row.menu->setProcess(top[i], shared.count(top[i].id) != 0);
            row.cpu->setTextIfChanged(percent0(top[i].cpu));
            row.memory->setTextIfChanged(binaryBytes(top[i].memory));
        }
        notes_[0]->setVisible(top.empty());
        break;
    }
    case TirelModule::battery: {
        // Both pointers refer into the snapshot and are used within this case only.
        const auto* battery = snapshot && snapshot->battery ? &*snapshot->battery : nullptr;
        const auto* health = snapshot && snapshot->batteryHealth ? &*snapshot->batteryHealth : nullptr;
        // A battery without a charge reading loses its meter but keeps its status row.
        meter_->setVisible(battery && battery->charge);
        if (battery && battery->charge) meter_->setValue(*battery->charge, 100);
        details_[0]->setValue(snapshot ? TirelReadingTexts::powerSource(snapshot->powerSource)
                                       : TirelReadingTexts::unavailable());
        details_[1]->setVisible(battery != nullptr);
        if (battery) details_[1]->setValue(TirelCardRules::batteryStatus(*battery));
        details_[2]->setVisible(health != nullptr);
        details_[3]->setVisible(health != nullptr);
        details_[4]->setVisible(health == nullptr);
        details_[4]->setValue(TirelReadingTexts::unavailable());
        if (health) {
            details_[2]->setValue(percent0(health->maximumCapacity));
            details_[3]->setValue(health->condition ? TirelReadingTexts::batteryCondition(*health->condition)
                                                    : TirelReadingTexts::unavailable());
        }
        break;
    }
    case TirelModule::gpu: {
        // Only the first GPU is drawn. The caption below names that same one, even when it has no
        // utilization and the meter is hidden.
        const bool bar = snapshot && !snapshot->gpus.empty() && snapshot->gpus.front().utilization;
        meter_->setVisible(bar);
        if (bar) meter_->setValue(snapshot->gpus.front().utilization, 100);
        notes_[0]->setTextIfChanged(TirelCardRules::summaryCaption(module_, snapshot, zone));
        break;
    }
    case TirelModule::clocks:
    case TirelModule::quarno:
        notes_[0]->setTextIfChanged(TirelCardRules::summaryCaption(module_, snapshot, zone));
        break;
    }
}

// One line: the headline shrinks to 0.75 of its 22 points before it is cut with an ellipsis.
void TirelCardBody::fitHeadline() {
    if (!value_) return;
    // The 5 repeats the value row's spacing from build(). At a width of 200 with a suffix of 30,
    // the headline gets 165.
    const int room = std::max(0, width() - (suffix_ ? suffix_->sizeHint().width() + 5 : 0));
    int pixels = 22;
    QFont font = TirelFonts::system(pixels, QFont::DemiBold);
    // Tries whole sizes downwards from 22 and stops at the first that fits, or at 17, the last
    // whole size above 16.5.
    while (room > 0 && pixels > 17 && QFontMetrics(font).horizontalAdvance(headline_) > room)
        font.setPixelSize(--pixels);
    if (font != value_->font()) value_->setFont(font);
    // Without any room the full text is set rather than cut down to an ellipsis.
    value_->setTextIfChanged(room > 0 ? QFontMetrics(font).elidedText(headline_, Qt::ElideRight, room) : headline_);
}

void TirelCardBody::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Fitting starts again from the full headline_, so a card that grows wider regains its larger
    // size and any text it had lost.
    fitHeadline();
}

QStringList TirelCardBody::texts() const {
    QStringList result;
    for (const TirelText* label : findChildren<TirelText*>()) {
        // Visibility is judged relative to the card, so the result is the same whether or not the
        // card itself is on screen.
        if (label->isVisibleTo(this) && !label->text().isEmpty()) result << label->text();
    }
    return result;
}

} // namespace quarno
