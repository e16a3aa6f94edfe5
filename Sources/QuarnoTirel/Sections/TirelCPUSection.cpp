/*
 * Lays out the CPU detail view once and then refills it from the dashboard state. The constructor
 * creates the widgets with dashes or empty content, connects the state's changed signal to
 * refresh, and calls refresh so that a snapshot already held appears at once. refresh reads the
 * optional current snapshot and passes nullopt or an empty list where it is absent, so old figures
 * do not linger. Only the observed range draws on the history window; the other figures come from
 * the current snapshot.
 */
#include "QuarnoTirel/Sections/TirelCPUSection.h"

#include "QuarnoTirel/Sections/TirelCoreGrid.h"
#include "QuarnoTirel/Sections/TirelProcessRankings.h"
#include "QuarnoTirel/Sections/TirelSectionParts.h"
#include "QuarnoTirel/Sections/TirelSectionRules.h"
#include "QuarnoTirel/Views/TirelDashboardChart.h"
#include "QuarnoTirel/Views/TirelDashboardState.h"
#include "QuarnoTirel/Views/TirelDetailRow.h"
#include "QuarnoTirel/Views/TirelHeading.h"
#include "QuarnoTirel/Views/TirelLegend.h"
#include "QuarnoTirel/Views/TirelReadingTexts.h"
#include "QuarnoTirel/Views/TirelText.h"
#include "QuarnoTirel/Views/TirelTexts.h"
#include "QuarnoTirel/Visuals/TirelBlockTitle.h"
#include "QuarnoTirel/Visuals/TirelCoreInventory.h"
#include "QuarnoTirel/Visuals/TirelFonts.h"
#include "QuarnoTirel/Visuals/TirelMetricTile.h"
#include "QuarnoTirel/Visuals/TirelObservedRange.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QHBoxLayout>

namespace quarno {

// Builds the view from top to bottom in display order. The members filled here have no
// initializers in the class, so each must be assigned before refresh runs.
TirelCPUSection::TirelCPUSection(TirelDashboardState& state, QWidget* parent) : QWidget(parent), state_(state) {
    using namespace TirelSectionParts;
    const QString dash = TirelTexts::dash();
    auto* stack = TirelSectionParts::stack(this, 16);
    heading_ = new TirelHeading(tr("CPU"), dash);
    stack->addWidget(heading_);
    stack->addWidget(new TirelDashboardChart(state_, TirelDashboardChart::Kind::cpu, 148));
    // The range begins without values; refresh supplies them, and the callback turns each number
    // into percentage text.
    range_ = new TirelObservedRange({}, [](double v) { return TirelTexts::percent1(v); });
    stack->addWidget(range_);
    stack->addWidget(new TirelText(tr("Scale: 0–100% total"), TirelPalette::secondary(), TirelFonts::system(12)));

    auto* legends = new QHBoxLayout;
    user_ = new TirelLegend(tr("User"), dash, TirelPalette::cpu());
    system_ = new TirelLegend(tr("System"), dash, TirelPalette::system());
    legends->addWidget(user_);
    legends->addStretch(1);
    legends->addWidget(system_);
    stack->addLayout(legends);

    layoutTitle_ = new TirelBlockTitle(tr("Processor layout"),
                                       tr("Physical and logical core counts reported by the desktop. The "
                                          "logical utilization indices below are not mapped to these clusters."));
    stack->addWidget(layoutTitle_);
    stack->addWidget(clusters_.widget());
    stack->addWidget(new TirelBlockTitle(tr("Logical cores"),
                                         tr("CPU total uses 0–100% across all logical processors. Core numbers "
                                            "are logical indices, not performance/efficiency classifications.")));
    cores_ = new TirelCoreGrid;
    stack->addWidget(cores_);
    noCores_ = note(tr("Core samples unavailable"));
    stack->addWidget(noCores_);
    stack->addWidget(divider());

    stack->addWidget(
        new TirelBlockTitle(tr("Load & uptime"), tr("Load averages represent runnable or waiting work over 1, 5 and 15 "
                                                    "minutes. They are not CPU percentages.")));
    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(8);
    // The order matters: refresh fills load_[i] from entry i of the load averages, so these labels
    // must stay in the order 1, 5, 15.
    const int windows[3] = {1, 5, 15};
    for (int i = 0; i < 3; ++i) {
        load_[i] = new TirelMetricTile(tr("%1 min").arg(windows[i]), dash);
        tiles->addWidget(load_[i]);
    }
    stack->addLayout(tiles);
    uptime_ = new TirelDetailRow(tr("Uptime"), dash);
    stack->addWidget(uptime_);
    stack->addWidget(divider());
    stack->addWidget(new TirelBlockTitle(tr("Top CPU processes"),
                                         tr("Current process CPU uses 100% per logical core and may exceed "
                                            "100%. Bars share the largest shown value or 100%, whichever is "
                                            "greater.")));
    top_ = new TirelProcessRankings(false, state_.processActions());
    stack->addWidget(top_);

    // Connected last because refresh dereferences the widgets made above.
    connect(&state_, &TirelDashboardState::changed, this, &TirelCPUSection::refresh);
    refresh();
}

// Rewrites the values in place, so it can run any number of times. Both the changed signal and the
// constructor call it.
void TirelCPUSection::refresh() {
    const auto& snapshot = state_.snapshot();
    heading_->setValue(TirelTexts::percent1(snapshot ? snapshot->cpu : std::nullopt));

    // Samples without a CPU reading are skipped, not counted as zero, which would drag the low end
    // of the range down. Readings of 12, none and 30 give {12, 30}.
    std::vector<double> observed;
    for (const TirelSnapshot* sample : state_.window().samples)
        if (sample->cpu) observed.push_back(*sample->cpu);
    range_->setValues(std::move(observed));
    user_->setValue(TirelTexts::percent1(snapshot ? snapshot->cpuUser : std::nullopt));
    system_->setValue(TirelTexts::percent1(snapshot ? snapshot->cpuSystem : std::nullopt));

    // Rows are keyed by position in the topology list, not by cluster name. A kept row may
    // therefore stand for a different cluster than before, which is why the update callback
    // rewrites the name and both counts on each sync. The create callback can leave them blank for
    // the same reason.
    const std::vector<CPUClusterSample> clusters = snapshot ? snapshot->cpuTopology : std::vector<CPUClusterSample>{};
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < clusters.size(); ++i) indices.push_back(i);
    clusters_.sync(
        indices, [](std::size_t) { return new TirelCoreInventory(QString(), 0, 0); },
        [&](TirelCoreInventory* inventory, std::size_t i) {
            inventory->setCluster(TirelReadingTexts::coreCluster(clusters[i].name), clusters[i].physicalCores,
                                  clusters[i].logicalCores);
        });
    layoutTitle_->setVisible(!clusters.empty());

    // A missing snapshot and an empty core list are treated alike: the grid is emptied and hidden
    // and the note takes its place, so exactly one of the two is set visible.
    const bool haveCores = snapshot && !snapshot->cpuPerCore.empty();
    cores_->setValues(haveCores ? snapshot->cpuPerCore : std::vector<std::optional<double>>{});
    cores_->setVisible(haveCores);
    noCores_->setVisible(!haveCores);

    // Each tile is checked on its own, so a short list still fills what it can: with two averages
    // the first two tiles get figures and the third a dash.
    for (std::size_t i = 0; i < 3; ++i) {
        std::optional<double> value;
        if (snapshot && snapshot->loadAverages && snapshot->loadAverages->size() > i)
            value = (*snapshot->loadAverages)[i];
        load_[i]->setValue(value ? TirelTexts::number("%.2f", *value) : TirelTexts::dash());
    }
    uptime_->setValue(TirelSectionRules::uptime(snapshot ? snapshot->uptime : std::nullopt));
    // The second argument tells the rankings whether a snapshot exists, since an empty process
    // list alone could mean either no data or no processes.
    top_->setProcesses(snapshot ? TirelSectionRules::byCpu(snapshot->processes, 5) : std::vector<ProcessSample>{},
                       snapshot.has_value());
}

} // namespace quarno
