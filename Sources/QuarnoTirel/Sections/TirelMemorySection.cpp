/*
 * Lays out the memory detail once in the constructor and rewrites its values in refresh, which
 * runs at the end of construction and again on the state's changed signal. Current figures come
 * from the latest snapshot, while the three charts draw their points from the history window. A
 * reading that is missing, or a missing snapshot, travels as an empty optional to the text and
 * chart helpers, so it stays distinct from a measured zero. The ring's segments are the exception,
 * where a missing part counts as zero.
 */
#include "QuarnoTirel/Sections/TirelMemorySection.h"

#include "QuarnoTirel/Sections/TirelSectionParts.h"
#include "QuarnoTirel/Sections/TirelSectionRules.h"
#include "QuarnoTirel/Views/TirelCardRules.h"
#include "QuarnoTirel/Views/TirelDashboardState.h"
#include "QuarnoTirel/Views/TirelDetailRow.h"
#include "QuarnoTirel/Views/TirelLegend.h"
#include "QuarnoTirel/Views/TirelReadingTexts.h"
#include "QuarnoTirel/Views/TirelTexts.h"
#include "QuarnoTirel/Visuals/TirelBlockTitle.h"
#include "QuarnoTirel/Visuals/TirelMeter.h"
#include "QuarnoTirel/Visuals/TirelMetricTile.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"
#include "QuarnoTirel/Visuals/TirelRateHistory.h"
#include "QuarnoTirel/Visuals/TirelScalarHistory.h"

#include <QHBoxLayout>

namespace quarno {

namespace {

using Rates = VMTransferRates;

// The member pointer lets one reader serve the four paging and swap rates. A sample without rates
// yields no value, so a chart can tell a gap from an idle 0.
std::optional<double> rateOf(const TirelSnapshot& sample, double Rates::*field) {
    if (!sample.vmRates) return std::nullopt;
    return (*sample.vmRates).*field;
}

// Builds one chart's content from two rate fields: the points come from the window, the two
// current values from the latest snapshot. Without a snapshot both current values are empty,
// though the window may still supply points. The lambdas copy the member pointers, so they do not
// depend on this call's parameters.
TirelRateHistory::Content rates(const TirelHistoryWindow& window, const std::optional<TirelSnapshot>& snapshot,
                                double Rates::*a, double Rates::*b, QString titleA, QString titleB,
                                TirelRateHistory::Style style) {
    return TirelSectionParts::ratePair(
        window, std::move(titleA), std::move(titleB), [a](const TirelSnapshot& s) { return rateOf(s, a); },
        [b](const TirelSnapshot& s) { return rateOf(s, b); }, snapshot ? rateOf(*snapshot, a) : std::nullopt,
        snapshot ? rateOf(*snapshot, b) : std::nullopt, style);
}

} // namespace

// With 6 GiB active, 2 GiB wired and no compressed reading the segments are 6, 2 and 0 GiB. If the
// used figure is missing, the same readings give an empty ring, so the arcs never appear beside an
// unknown total. The colors have to match those of the first three legends.
std::vector<TirelRingSegment> TirelMemorySection::ringSegments(const std::optional<TirelSnapshot>& snapshot) {
    if (!snapshot || !snapshot->memoryUsed) return {};
    const auto value = [](std::optional<std::uint64_t> v) { return static_cast<double>(v.value_or(0)); };
    return {{value(snapshot->memoryActive), TirelPalette::memory()},
            {value(snapshot->memoryWired), TirelPalette::system()},
            {value(snapshot->memoryCompressed), TirelPalette::network()}};
}

TirelMemorySection::TirelMemorySection(TirelDashboardState& state, QWidget* parent) : QWidget(parent), state_(state) {
    using namespace TirelSectionParts;
    const QString dash = TirelTexts::dash();
    auto* stack = TirelSectionParts::stack(this, 16);
    stack->addWidget(new TirelBlockTitle(
        tr("Physical memory"),
        tr("Used is active + wired + compressed memory. Other / free includes inactive and reclaimable "
           "pages. The ring represents physical capacity, not memory pressure.")));

    auto* ringRow = new QHBoxLayout;
    ringRow->setSpacing(16);
    ring_ = new TirelCapacityRing({}, std::nullopt, dash, tr("used"));
    ringRow->addWidget(ring_);
    auto* legendColumn = new QVBoxLayout;
    legendColumn->setSpacing(8);
    // The order is a contract with refresh, which writes active, wired, compressed and the
    // remainder to indexes 0 to 3. Moving an entry here without moving it there would put a value
    // under the wrong title.
    const std::pair<QString, DynamicColor> legendRows[4] = {{tr("Active"), TirelPalette::memory()},
                                                            {tr("Wired"), TirelPalette::system()},
                                                            {tr("Compressed"), TirelPalette::network()},
                                                            {tr("Other / free"), TirelPalette::secondary()}};
    for (int i = 0; i < 4; ++i) {
        legends_[i] = new TirelLegend(legendRows[i].first, dash, legendRows[i].second, TirelLegend::Style::summary);
        legendColumn->addWidget(legends_[i]);
    }
    ringRow->addLayout(legendColumn, 1);
    stack->addLayout(ringRow);

    used_ = new TirelMetricTile(tr("Used"), dash, TirelPalette::memory());
    physical_ = new TirelMetricTile(tr("Physical"), dash);
    stack->addWidget(row({used_, physical_}, 8));
    stack->addWidget(new TirelBlockTitle(tr("Used memory history")));
    history_ = new TirelScalarHistory({});
    stack->addWidget(history_);
    stack->addWidget(divider());

    pressure_ = new TirelMetricTile(tr("Memory pressure"), tr("Unavailable"));
    free_ = new TirelMetricTile(tr("Free VM pages"), dash);
    stack->addWidget(row({pressure_, free_}, 8));
    stack->addWidget(new TirelBlockTitle(tr("Swap"), tr("Swap usage and physical free VM pages are separate OS "
                                                        "measurements. Pressure is the reported desktop state; no "
                                                        "percentage is inferred.")));
    swap_ = new TirelDetailRow(tr("Used / allocated"), dash + QStringLiteral(" / ") + dash);
    stack->addWidget(swap_);
    swapMeter_ = new TirelMeter(std::nullopt, 0, TirelPalette::system(), 10);
    stack->addWidget(swapMeter_);
    stack->addWidget(divider());

    stack->addWidget(new TirelBlockTitle(
        tr("Paging activity"),
        tr("Changes in the desktop's VM counters, converted from pages to bytes per second. Page-ins "
           "include file-backed pages and are not equivalent to swap-ins. Paging and swap counters can "
           "overlap; do not add their rates. Gaps indicate an unavailable baseline or counter reset.")));
    // Titles and style are passed again with the content in refresh, so a change to either chart
    // has to be made in both places.
    paging_ = rateChart(tr("Page in"), tr("Page out"), TirelRateHistory::Style::bars);
    stack->addWidget(paging_);
    stack->addWidget(new TirelBlockTitle(
        tr("Swap activity"),
        tr("Bytes transferred into and out of swap per second, measured from the desktop's counters. Zero "
           "is a valid idle reading; missing readings remain gaps.")));
    swapping_ = rateChart(tr("Swap in"), tr("Swap out"), TirelRateHistory::Style::lines);
    stack->addWidget(swapping_);

    connect(&state_, &TirelDashboardState::changed, this, &TirelMemorySection::refresh);
    // Needs the widgets above to exist, since refresh writes to them without null checks.
    refresh();
}

void TirelMemorySection::refresh() {
    const auto& snapshot = state_.snapshot();
    const TirelHistoryWindow window = state_.window();
    // Folds two cases into one: no snapshot and a snapshot lacking this reading both give an empty
    // optional, so the lines below need no separate check.
    const auto field = [&](std::optional<std::uint64_t> TirelSnapshot::*member) {
        return snapshot ? (*snapshot).*member : std::nullopt;
    };
    const std::optional<std::uint64_t> total = snapshot ? std::optional(snapshot->memoryTotal) : std::nullopt;
    const QString usedText = TirelTexts::binaryBytes(field(&TirelSnapshot::memoryUsed));
    const QString totalText = TirelTexts::binaryBytes(total);

    // Segments, capacity and percentage are taken from the same snapshot and replaced together, so
    // arcs and center text cannot come from different samples.
    ring_->setContent(ringSegments(snapshot), total ? std::optional(static_cast<double>(*total)) : std::nullopt,
                      TirelSectionRules::capacityPercent(field(&TirelSnapshot::memoryUsed), total), tr("used"));
    legends_[0]->setValue(TirelTexts::binaryBytes(field(&TirelSnapshot::memoryActive)));
    legends_[1]->setValue(TirelTexts::binaryBytes(field(&TirelSnapshot::memoryWired)));
    legends_[2]->setValue(TirelTexts::binaryBytes(field(&TirelSnapshot::memoryCompressed)));
    // The remainder is worked out from the snapshot by the card rules; it is not the free page
    // count, which has its own tile below.
    legends_[3]->setValue(TirelTexts::binaryBytes(TirelCardRules::memoryRemainder(snapshot)));
    used_->setValue(usedText);
    physical_->setValue(totalText);

    TirelScalarHistory::Content chart;
    // Samples without a used figure stay in the series as empty points instead of dropping to 0.
    chart.points = TirelHistorySeries::series(window, [](const TirelSnapshot& s) -> std::optional<double> {
        if (!s.memoryUsed) return std::nullopt;
        return static_cast<double>(*s.memoryUsed);
    });
    chart.domain = window.domain();
    // The axis ends at physical memory, so the curve shows the share of capacity: 8 GiB used of 16
    // GiB reaches half height. Without a snapshot 1 stands in, which keeps the maximum above zero.
    chart.maximum = total ? static_cast<double>(*total) : 1;
    chart.color = TirelPalette::memory();
    chart.scale = QStringLiteral("0–") + totalText;
    // Converting a double outside the integer's range is undefined behavior in C++. Negative
    // values and NaN fail the comparison and become 0, and large ones stop at 9.2e18, well below
    // the unsigned 64-bit limit of about 1.8e19. Fractions are cut off, so 1023.7 formats as 1023
    // bytes.
    chart.format = [](double value) {
        // Chart values are whole byte counts of at most the physical memory.
        return TirelTexts::binaryBytes(value > 0 ? static_cast<std::uint64_t>(std::min(value, 9.2e18)) : 0);
    };
    chart.label = tr("Used memory history. Current %1 of %2.").arg(usedText, totalText);
    history_->setContent(std::move(chart));

    // The pressure state is shown as reported and is not derived from the used or free figures.
    pressure_->setValue(snapshot ? TirelReadingTexts::pressure(snapshot->pressure) : tr("Unavailable"));
    free_->setValue(TirelTexts::binaryBytes(field(&TirelSnapshot::memoryFree)));
    const auto swapUsed = field(&TirelSnapshot::swapUsed);
    const auto swapTotal = field(&TirelSnapshot::swapTotal);
    swap_->setValue(TirelTexts::binaryBytes(swapUsed) + QStringLiteral(" / ") + TirelTexts::binaryBytes(swapTotal));
    // An unknown used figure is passed as empty, but an unknown total as 0, the same maximum the
    // meter was created with.
    swapMeter_->setValue(swapUsed ? std::optional(static_cast<double>(*swapUsed)) : std::nullopt,
                         swapTotal ? static_cast<double>(*swapTotal) : 0);

    // The field order must follow the title order, in before out, because the chart content pairs
    // them by position.
    paging_->setContent(rates(window, snapshot, &Rates::pageInBytesPerSecond, &Rates::pageOutBytesPerSecond,
                              tr("Page in"), tr("Page out"), TirelRateHistory::Style::bars));
    swapping_->setContent(rates(window, snapshot, &Rates::swapInBytesPerSecond, &Rates::swapOutBytesPerSecond,
                                tr("Swap in"), tr("Swap out"), TirelRateHistory::Style::lines));
}

} // namespace quarno
