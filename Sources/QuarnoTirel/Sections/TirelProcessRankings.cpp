/*
 * Fills a growing pool of rows from each sample of processes. setProcesses works out the scales
 * for the whole list, adds missing rows, records the pids in shown_, and then fills or hides every
 * row. Place i in shown_ and place i in rows_ belong together, and the lookups by pid or place
 * rely on that. Each row hands its process on to its icon and its menu, and a failure the menu
 * reports comes back through a callback to the note under the list.
 */
#include "QuarnoTirel/Sections/TirelProcessRankings.h"

#include "QuarnoTirel/Visuals/TirelAccessibleText.h"

#include <QCoreApplication>

#include "QuarnoTirel/Sections/TirelProcessFailureNote.h"
#include "QuarnoTirel/Sections/TirelProcessIcon.h"
#include "QuarnoTirel/Sections/TirelProcessRowMenu.h"
#include "QuarnoTirel/Sections/TirelProcessTexts.h"
#include "QuarnoTirel/Sections/TirelSectionParts.h"
#include "QuarnoTirel/Sections/TirelSectionRules.h"
#include "QuarnoTirel/Views/TirelDetailRow.h"
#include "QuarnoTirel/Views/TirelText.h"
#include "QuarnoTirel/Views/TirelTexts.h"
#include "QuarnoTirel/Visuals/TirelFonts.h"
#include "QuarnoTirel/Visuals/TirelMeter.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QHBoxLayout>

#include <algorithm>

namespace quarno {

// One ranked process.
class TirelProcessRow : public QWidget {
public:
    // Without memory the CPU figure sits in the header line above one meter, and the early return
    // leaves the detail and RSS pointers null. With memory cpuText_ stays null instead, and
    // setProcess tells the two layouts apart by it.
    TirelProcessRow(bool showMemory, TirelProcessActions& actions, TirelProcessRowMenu::Report report) {
        auto* stack = TirelSectionParts::stack(this, 6);
        QHBoxLayout* top = TirelSectionParts::processHeader(0, &name_, &icon_);
        menu_ = new TirelProcessRowMenu(this, name_, actions, std::move(report));
        menu_->placeIn(top, top->indexOf(name_));
        stack->addLayout(top);
        if (!showMemory) {
            cpuText_ = new TirelText(QString(), TirelPalette::primary());
            cpuText_->setFigure(true);
            top->addWidget(cpuText_);
            cpuMeter_ = new TirelMeter(std::nullopt, 100, TirelPalette::cpu(), 6);
            stack->addWidget(cpuMeter_);
            return;
        }
        // The class has no Q_OBJECT, so tr() here would look the text up under QWidget; the
        // context is named instead.
        cpuDetail_ = new TirelDetailRow(QCoreApplication::translate("quarno::TirelProcessRankings", "CPU"), QString());
        cpuMeter_ = new TirelMeter(std::nullopt, 100, TirelPalette::cpu(), 6);
        rssDetail_ = new TirelDetailRow(QCoreApplication::translate("quarno::TirelProcessRankings", "RSS"), QString());
        rssMeter_ = new TirelMeter(std::nullopt, 1, TirelPalette::memory(), 6);
        stack->addWidget(TirelSectionParts::row({TirelSectionParts::column({cpuDetail_, cpuMeter_}, 4),
                                                 TirelSectionParts::column({rssDetail_, rssMeter_}, 4)},
                                                12));
    }

    TirelProcessRowMenu* menu() const { return menu_; }

    void setProcess(const ProcessSample& process, double cpuScale, double memoryScale, bool showPid) {
        const QString name = QString::fromStdString(process.name);
        const QString cpu = TirelTexts::percent1(process.cpu);
        // The start goes along with the pid, since a reused pid is another process and needs its
        // own icon.
        icon_->setProcess(process.id, process.start);
        // This also writes the name label, and the pid label when showPid is set.
        menu_->setProcess(process, showPid);
        cpuMeter_->setValue(process.cpu, cpuScale);
        QString spoken =
            QCoreApplication::translate("quarno::TirelProcessRankings", "%1, CPU %2", "a process and its CPU load")
                .arg(name, cpu);
        // A null cpuText_ means the two-column layout, where both detail rows and the RSS meter
        // exist.
        if (cpuText_) {
            cpuText_->setTextIfChanged(cpu);
        } else {
            const QString rss = TirelTexts::binaryBytes(process.memory);
            cpuDetail_->setValue(cpu);
            rssDetail_->setValue(rss);
            rssMeter_->setValue(static_cast<double>(process.memory), memoryScale);
            spoken =
                QCoreApplication::translate("quarno::TirelProcessRankings", "%1, CPU %2, RSS %3").arg(name, cpu, rss);
        }
        TirelAccessibleText::setName(this, spoken);
    }

private:
    TirelProcessIcon* icon_;
    TirelText* name_;
    TirelProcessRowMenu* menu_;
    TirelText* cpuText_ = nullptr;
    TirelMeter* cpuMeter_;
    TirelDetailRow* cpuDetail_ = nullptr;
    TirelDetailRow* rssDetail_ = nullptr;
    TirelMeter* rssMeter_ = nullptr;
};

TirelProcessRankings::TirelProcessRankings(bool showMemory, TirelProcessActions& actions, QWidget* parent)
    : QWidget(parent), showMemory_(showMemory), actions_(actions) {
    auto* stack = TirelSectionParts::stack(this, 14);
    list_ = new QWidget;
    listLayout_ = TirelSectionParts::stack(list_, 14);
    stack->addWidget(list_);
    empty_ = TirelSectionParts::note(QString());
    stack->addWidget(empty_);
    failure_ = new TirelProcessFailureNote;
    stack->addWidget(failure_);
}

// Both scales come from the whole list, so the bars of different rows can be compared.
void TirelProcessRankings::setProcesses(const std::vector<ProcessSample>& processes, bool sampled) {
    const double cpuScale = TirelSectionRules::cpuScale(processes);
    const double memoryScale = TirelSectionRules::memoryScale(processes);
    const std::size_t count = processes.size();
    // A list that grows takes its new rows while it is off screen, so it is laid out once
    // with all of them: a row shown in a shown list is placed at once inside the list's
    // old height, and moves again when the list has grown.
    if (count > shown_.size() && list_->isVisible()) list_->hide();
    // Rows are never removed: after samples of 5, 3 and 5 processes there are still five rows, and
    // the last sample creates none.
    while (rows_.size() < count) {
        rows_.push_back(new TirelProcessRow(showMemory_, actions_,
                                            [this](const QString& failure) { failure_->showFailure(failure); }));
        listLayout_->addWidget(rows_.back());
    }
    // Replaced only now, because the growth check above needs the size of the previous list.
    shown_.clear();
    for (const ProcessSample& p : processes) shown_.push_back(p.id);
    const auto shared = TirelProcessTexts::sharedNames(processes);
    // Runs over all rows, not just count, so that surplus ones are hidden; processes[i] is read
    // only while i is below count.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (i < count) rows_[i]->setProcess(processes[i], cpuScale, memoryScale, shared.count(processes[i].id) != 0);
        rows_[i]->setVisible(i < count);
    }
    // Also brings back a list that was hidden above to grow, as its count is then above zero.
    list_->setVisible(count > 0);
    empty_->setTextIfChanged(
        sampled ? QCoreApplication::translate("quarno::TirelProcessRankings", "No processes available.")
                : QCoreApplication::translate("quarno::TirelProcessRankings", "Waiting for the first sample…"));
    empty_->setVisible(processes.empty());
}

// If a pid were listed twice, its first row would be returned.
TirelProcessRow* TirelProcessRankings::rowOf(std::int32_t pid) const {
    const auto found = std::find(shown_.begin(), shown_.end(), pid);
    return found == shown_.end() ? nullptr : rows_[static_cast<std::size_t>(found - shown_.begin())];
}

QWidget* TirelProcessRankings::row(std::int32_t pid) const { return rowOf(pid); }

// Bounded by shown_, as rows_ may be longer: with five rows and three shown, rowAt(3) is null, not
// a hidden row.
QWidget* TirelProcessRankings::rowAt(std::size_t index) const { return index < shown_.size() ? rows_[index] : nullptr; }

TirelProcessRowMenu* TirelProcessRankings::menu(std::int32_t pid) const {
    const auto* row = rowOf(pid);
    return row ? row->menu() : nullptr;
}

// isHidden() asks about the note itself, so the text can be read even before the window is on
// screen, when isVisible() would be false.
QString TirelProcessRankings::emptyText() const { return empty_->isHidden() ? QString() : empty_->text(); }

} // namespace quarno
