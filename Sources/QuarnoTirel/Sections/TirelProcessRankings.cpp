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

namespace quarno {

// One ranked process.
class TirelProcessRow : public QWidget {
public:
    TirelProcessRow(std::int32_t pid, bool showMemory, TirelProcessActions& actions,
                    TirelProcessRowMenu::Report report) {
        auto* stack = TirelSectionParts::stack(this, 6);
        QHBoxLayout* top = TirelSectionParts::processHeader(pid, &name_);
        menu_ = new TirelProcessRowMenu(this, name_, actions, std::move(report));
        menu_->placeIn(top, top->indexOf(name_));
        stack->addLayout(top);
        if (!showMemory) {
            cpuText_ = new TirelText(QString(), TirelPalette::primary());
            top->addWidget(cpuText_);
            cpuMeter_ = new TirelMeter(std::nullopt, 100, TirelPalette::cpu(), 6);
            stack->addWidget(cpuMeter_);
            return;
        }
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
        TirelSectionParts::setProcessName(name_, process.name, process.id);
        menu_->setProcess(process, showPid);
        cpuMeter_->setValue(process.cpu, cpuScale);
        QString spoken =
            QCoreApplication::translate("quarno::TirelProcessRankings", "%1, CPU %2", "a process and its CPU load")
                .arg(name, cpu);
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
    stack->addWidget(rows_.widget());
    empty_ = TirelSectionParts::note(QString());
    stack->addWidget(empty_);
    failure_ = new TirelProcessFailureNote;
    stack->addWidget(failure_);
}

void TirelProcessRankings::setProcesses(const std::vector<ProcessSample>& processes, bool sampled) {
    const double cpuScale = TirelSectionRules::cpuScale(processes);
    const double memoryScale = TirelSectionRules::memoryScale(processes);
    shown_.clear();
    for (const ProcessSample& p : processes) shown_.push_back(p.id);
    const auto shared = TirelProcessTexts::sharedNames(processes);
    rows_.sync(
        shown_,
        [this](std::size_t i) {
            return new TirelProcessRow(shown_[i], showMemory_, actions_,
                                       [this](const QString& failure) { failure_->showFailure(failure); });
        },
        [&](TirelProcessRow* row, std::size_t i) {
            row->setProcess(processes[i], cpuScale, memoryScale, shared.count(processes[i].id) != 0);
        });
    empty_->setTextIfChanged(
        sampled ? QCoreApplication::translate("quarno::TirelProcessRankings", "No processes available.")
                : QCoreApplication::translate("quarno::TirelProcessRankings", "Waiting for the first sample…"));
    empty_->setVisible(processes.empty());
}

QWidget* TirelProcessRankings::row(std::int32_t pid) const { return rows_.row(pid); }

TirelProcessRowMenu* TirelProcessRankings::menu(std::int32_t pid) const {
    const auto* row = rows_.row(pid);
    return row ? row->menu() : nullptr;
}

QString TirelProcessRankings::emptyText() const { return empty_->isHidden() ? QString() : empty_->text(); }

} // namespace quarno
