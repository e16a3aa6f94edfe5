/*
 * Shows one block per GPU with its current utilization as text, a bar and a history chart. The
 * state's changed signal runs refresh, which takes the GPU list and the history window once and
 * hands both to the keyed rows. Those reuse, build or delete blocks by GPU id, then fill them from
 * their sample. The blocks share that one window and pick their own points out of it by id.
 */
#include "QuarnoTirel/Sections/TirelGPUSection.h"

#include <QCoreApplication>

#include "QuarnoTirel/Sections/TirelSectionParts.h"
#include "QuarnoTirel/Views/TirelDashboardState.h"
#include "QuarnoTirel/Views/TirelHeading.h"
#include "QuarnoTirel/Views/TirelText.h"
#include "QuarnoTirel/Views/TirelTexts.h"
#include "QuarnoTirel/Visuals/TirelBlockTitle.h"
#include "QuarnoTirel/Visuals/TirelMeter.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"
#include "QuarnoTirel/Visuals/TirelScalarHistory.h"

namespace quarno {

// A block stays with one GPU id from creation until its id leaves the list, so its chart and bar
// survive between samples.
class TirelGPUBlock : public QWidget {
public:
    // A device keeps its name, so the heading's title is set once.
    explicit TirelGPUBlock(const QString& name) {
        auto* stack = TirelSectionParts::stack(this, 12);
        heading_ = new TirelHeading(name, TirelTexts::dash());
        meter_ = new TirelMeter(std::nullopt, 100, TirelPalette::network(), 12);
        chart_ = new TirelScalarHistory({});
        stack->addWidget(heading_);
        stack->addWidget(meter_);
        stack->addWidget(chart_);
    }

    // Bar, heading and chart label use the same sample, so the three agree after a refresh.
    void setGpu(const GPUSample& gpu, const TirelHistoryWindow& window) {
        const QString name = QString::fromStdString(gpu.name);
        const QString value = TirelTexts::percent1(gpu.utilization);
        heading_->setValue(value);
        meter_->setValue(gpu.utilization, 100);
        const std::uint64_t id = gpu.id;
        TirelScalarHistory::Content content;
        // History is looked up by id, not list position, so a reordered list cannot mix two
        // devices. A snapshot without this id gives no value instead of 0, which would read as an
        // idle GPU.
        content.points = TirelHistorySeries::series(window, [id](const TirelSnapshot& s) -> std::optional<double> {
            const auto found = s.gpuUtilizations.find(id);
            if (found == s.gpuUtilizations.end()) return std::nullopt;
            return found->second;
        });
        content.domain = window.domain();
        // Fixed at 100 like the bar, so 50 percent sits at half height even when the history never
        // rose above it.
        content.maximum = 100;
        content.color = TirelPalette::network();
        content.scale = TirelTexts::percentRange(0, 100);
        content.format = [](double v) { return TirelTexts::percent1(v); };
        content.label = QCoreApplication::translate("quarno::TirelGPUSection", "%1 utilization history. Current %2.")
                            .arg(name, value);
        chart_->setContent(std::move(content));
    }

private:
    TirelHeading* heading_;
    TirelMeter* meter_;
    TirelScalarHistory* chart_;
};

TirelGPUSection::TirelGPUSection(TirelDashboardState& state, QWidget* parent) : QWidget(parent), state_(state) {
    auto* stack = TirelSectionParts::stack(this, 16);
    stack->addWidget(new TirelBlockTitle(
        QCoreApplication::translate("quarno::TirelGPUSection", "GPU utilization"),
        QCoreApplication::translate(
            "quarno::TirelGPUSection",
            "Driver-reported utilization refreshes every 10 seconds when supported. History is keyed by "
            "device identity and begins with this app session. No frequency or temperature is inferred.")));
    stack->addWidget(blocks_.widget());
    empty_ =
        TirelSectionParts::note(QCoreApplication::translate("quarno::TirelGPUSection", "GPU utilization unavailable"));
    stack->addWidget(empty_);
    connect(&state_, &TirelDashboardState::changed, this, &TirelGPUSection::refresh);
    // Must come last, because refresh uses the blocks and the note, and it fills the view before
    // the first signal.
    refresh();
}

void TirelGPUSection::refresh() {
    const auto& snapshot = state_.snapshot();
    // Without a snapshot the list is empty, so the sync below deletes the old blocks and the note
    // appears.
    const std::vector<GPUSample> gpus = snapshot ? snapshot->gpus : std::vector<GPUSample>{};
    const TirelHistoryWindow window = state_.window();
    // If two samples carry the same id, the first fills the block and the second is skipped.
    blocks_.syncItems(
        gpus, [](const GPUSample& g) { return g.id; },
        [](const GPUSample& g) { return new TirelGPUBlock(QString::fromStdString(g.name)); },
        [&](TirelGPUBlock* block, const GPUSample& g) { block->setGpu(g, window); });
    empty_->setVisible(gpus.empty());
}

// Null when no block has this id; a later refresh deletes the block once its GPU is gone.
QWidget* TirelGPUSection::block(std::uint64_t id) const { return blocks_.row(id); }

} // namespace quarno
