/*
 * Builds a titled process list with a CPU/RAM picker and keeps both in step with the dashboard
 * state. A click on a segment only hands the sort key to the state; refresh runs on the state's
 * signals, reads the key back, sets the checked segment and gives the list at most eight ranked
 * processes. The key lives in the state alone, so the widgets hold no copy that could drift from
 * it.
 */
#include "QuarnoTirel/Sections/TirelProcessSection.h"

#include "QuarnoTirel/Sections/TirelProcessRankings.h"
#include "QuarnoTirel/Sections/TirelSectionParts.h"
#include "QuarnoTirel/Sections/TirelSectionRules.h"
#include "QuarnoTirel/Views/TirelDashboardState.h"
#include "QuarnoTirel/Visuals/TirelBlockTitle.h"
#include "QuarnoTirel/Visuals/TirelSegment.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

namespace quarno {

TirelProcessSection::TirelProcessSection(TirelDashboardState& state, QWidget* parent) : QWidget(parent), state_(state) {
    auto* stack = TirelSectionParts::stack(this, 16);
    auto* title = new QHBoxLayout;
    title->addWidget(new TirelBlockTitle(
        tr("Processes"),
        tr("CPU: 100% = one logical core. RAM is resident memory (RSS). Bars compare the current listed "
           "processes, not their share of whole-machine memory. Protected or exited processes may be "
           "unavailable.")));
    title->addStretch(1);
    auto* picker = new QWidget;
    picker->setFixedWidth(110);
    picker->setToolTip(tr("Sort processes"));
    picker->setAccessibleName(tr("Sort processes by"));
    auto* segments = new QHBoxLayout(picker);
    segments->setContentsMargins(0, 0, 0, 0);
    segments->setSpacing(2);
    auto* group = new QButtonGroup(picker);
    const auto segment = [&](const QString& text) {
        auto* button = new TirelSegment(text);
        button->setToolTip(tr("Sort processes"));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        group->addButton(button);
        segments->addWidget(button);
        return button;
    };
    cpu_ = segment(tr("CPU"));
    memory_ = segment(tr("RAM"));
    title->addWidget(picker);
    stack->addLayout(title);
    rankings_ = new TirelProcessRankings(true, state_.processActions());
    stack->addWidget(rankings_);

    // Listens to clicked, which setChecked does not emit, so refresh can check a segment without
    // writing the key back into the state.
    connect(cpu_, &QToolButton::clicked, this, [this] { state_.setSortBy(QStringLiteral("cpu")); });
    connect(memory_, &QToolButton::clicked, this, [this] { state_.setSortBy(QStringLiteral("memory")); });
    connect(&state_, &TirelDashboardState::changed, this, &TirelProcessSection::refresh);
    connect(&state_, &TirelDashboardState::sortByChanged, this, &TirelProcessSection::refresh);
    // Comes last because it uses both segments and rankings_, which are created above.
    refresh();
}

void TirelProcessSection::refresh() {
    const QString sortBy = state_.sortBy();
    cpu_->setChecked(sortBy == QLatin1String("cpu"));
    // Tests against "cpu" rather than for "memory", the same fallback ranked uses, so an unknown
    // key still checks the segment that matches the list's order.
    memory_->setChecked(sortBy != QLatin1String("cpu"));
    const auto& snapshot = state_.snapshot();
    // An absent snapshot and an empty ranking both give an empty list; the flag is what tells them
    // apart.
    rankings_->setProcesses(TirelSectionRules::ranked(snapshot, sortBy, 8), snapshot.has_value());
}

} // namespace quarno
