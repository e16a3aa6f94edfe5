/*
 * Presents disk capacity and traffic in four blocks: the startup disk, mounted volumes, physical
 * devices and processes with disk I/O. The section's constructor builds the fixed parts and
 * connects the state's changed signal to refresh, which reads one snapshot and passes it down.
 * Volumes, devices and processes are lists keyed by their ids, and a row class for each kind knows
 * how to show one item. Each block has a note that takes over when its data is missing.
 */
#include "QuarnoTirel/Sections/TirelDiskSection.h"

#include "QuarnoTirel/Visuals/TirelAccessibleText.h"

#include <QCoreApplication>

#include "QuarnoTirel/Sections/TirelProcessActions.h"
#include "QuarnoTirel/Sections/TirelProcessFailureNote.h"
#include "QuarnoTirel/Sections/TirelProcessIcon.h"
#include "QuarnoTirel/Sections/TirelProcessRowMenu.h"
#include "QuarnoTirel/Sections/TirelProcessTexts.h"
#include "QuarnoTirel/Sections/TirelSectionParts.h"
#include "QuarnoTirel/Sections/TirelSectionRules.h"
#include "QuarnoTirel/Views/TirelCardRules.h"
#include "QuarnoTirel/Views/TirelDashboardState.h"
#include "QuarnoTirel/Views/TirelDetailRow.h"
#include "QuarnoTirel/Views/TirelLegend.h"
#include "QuarnoTirel/Views/TirelSymbols.h"
#include "QuarnoTirel/Views/TirelText.h"
#include "QuarnoTirel/Views/TirelTexts.h"
#include "QuarnoTirel/Visuals/TirelBlockTitle.h"
#include "QuarnoTirel/Visuals/TirelCapacityRing.h"
#include "QuarnoTirel/Visuals/TirelFonts.h"
#include "QuarnoTirel/Visuals/TirelMeter.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"
#include "QuarnoTirel/Visuals/TirelRateHistory.h"

#include <QHBoxLayout>

namespace quarno {

using namespace TirelSectionParts;

namespace {

// A label that shows as much of a name or path as fits, the rest left out where `mode` says,
// and the whole text as its tooltip.
class ElidedText : public TirelText {
public:
    // The horizontal policy is Ignored so that the text's own width has no say in the layout.
    // Otherwise a long path could widen the whole section instead of being shortened.
    ElidedText(Qt::TextElideMode mode, DynamicColor ink, const QFont& font)
        : TirelText(QString(), ink, font), mode_(mode) {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    // Keeps the full text apart from the displayed one, because a shortened label could not be
    // widened again. The tooltip is escaped since Qt may read tooltip text as rich text, and a
    // volume name containing markup characters would then be shown wrongly.
    void setFullText(const QString& text) {
        full_ = text;
        setToolTip(text.toHtmlEscaped());
        elide();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        TirelText::resizeEvent(event);
        // A new width changes how much fits, so the text is cut again from the full string. A
        // wider label gets back the characters it had lost.
        elide();
    }

private:
    // The width is held to at least 1 for a label that has not been given any room yet.
    void elide() { setTextIfChanged(fontMetrics().elidedText(full_, mode_, std::max(width(), 1))); }
    Qt::TextElideMode mode_;
    QString full_;
};

} // namespace

// One mounted volume: a header with its free space, a usage bar with figures, an optional estimate
// and the mount path. The widgets are made once, and setVolume may be called repeatedly with fresh
// samples.
class TirelVolumeRow : public QWidget {
public:
    TirelVolumeRow() {
        auto* stack = TirelSectionParts::stack(this, 8);
        stack->setContentsMargins(0, 6, 0, 6);
        auto* header = new QHBoxLayout;
        header->setSpacing(8);
        symbol_ = new TirelSymbol(QStringLiteral("internaldrive"), TirelPalette::primary(), 13);
        name_ = new ElidedText(Qt::ElideRight, TirelPalette::primary(), TirelFonts::system(13, QFont::DemiBold));
        free_ = new TirelText(QString(), TirelPalette::primary());
        header->addWidget(symbol_);
        header->addWidget(name_, 1);
        header->addWidget(free_);
        stack->addLayout(header);
        meter_ = new TirelMeter(std::nullopt, 1, TirelPalette::disk(), 9);
        usage_ =
            new TirelDetailRow(QCoreApplication::translate("quarno::TirelDiskSection", "Used / capacity"), QString());
        // The bar and its figures share one holder, so a single visibility switch swaps both for
        // the note.
        capacity_ = column({meter_, usage_}, 8);
        stack->addWidget(capacity_);
        noCapacity_ = note(QCoreApplication::translate("quarno::TirelDiskSection", "Capacity unavailable"));
        stack->addWidget(noCapacity_);
        important_ = new TirelDetailRow(
            QCoreApplication::translate("quarno::TirelDiskSection", "Available for important usage"), QString());
        stack->addWidget(important_);
        path_ = new ElidedText(Qt::ElideMiddle, TirelPalette::secondary(), TirelFonts::system(11));
        stack->addWidget(path_);
    }

    // Refills the whole row, including its name and path, because the row is kept as long as the
    // volume's id stays the same.
    void setVolume(const VolumeSample& v) {
        symbol_->setName(v.isInternal == false ? QStringLiteral("externaldrive") : QStringLiteral("internaldrive"));
        name_->setFullText(QString::fromStdString(v.name));
        free_->setTextIfChanged(QCoreApplication::translate("quarno::TirelDiskSection", "%1 free")
                                    .arg(TirelTexts::decimalBytes(v.freeBytes)));
        // Total and free must both be present and the total above zero. A volume that reports a
        // size of 0 therefore shows the note instead of an empty bar.
        const bool known = v.totalBytes && v.freeBytes && *v.totalBytes > 0;
        capacity_->setVisible(known);
        noCapacity_->setVisible(!known);
        if (known) {
            // A reported used figure wins over the one derived from total and free, and either is
            // capped at the total. With a total of 500 and a reported 700, the row shows 500 /
            // 500.
            const std::uint64_t used =
                std::min(v.usedBytes.value_or(TirelSectionRules::usedOf(*v.totalBytes, *v.freeBytes)), *v.totalBytes);
            // The bar is measured against usableOf(used, free), not against the total, while the
            // text below it names the total. The two can therefore differ in proportion.
            meter_->setValue(static_cast<double>(used),
                             static_cast<double>(TirelSectionRules::usableOf(used, *v.freeBytes)));
            usage_->setValue(TirelTexts::decimalBytes(used) + QStringLiteral(" / ") +
                             TirelTexts::decimalBytes(v.totalBytes));
        }
        // The estimate is optional, and its row is hidden when the volume has none so that no
        // placeholder is left standing.
        important_->setVisible(v.availableForImportantUsageBytes.has_value());
        important_->setValue(TirelTexts::decimalBytes(v.availableForImportantUsageBytes));
        path_->setFullText(QString::fromStdString(v.path));
    }

private:
    TirelSymbol* symbol_;
    ElidedText* name_;
    TirelText* free_;
    TirelMeter* meter_;
    TirelDetailRow* usage_;
    QWidget* capacity_;
    TirelText* noCapacity_;
    TirelDetailRow* important_;
    ElidedText* path_;
};

// One physical device's read and write rates over the history window. The chart is redrawn from
// the window each time, so the widget stores no samples of its own.
class TirelDeviceChart : public QWidget {
public:
    TirelDeviceChart() {
        auto* stack = TirelSectionParts::stack(this, 10);
        // symbolLabel writes the label it creates into name_, which setDevice later fills.
        stack->addWidget(symbolLabel(QStringLiteral("internaldrive"), QString(), &name_));
        chart_ =
            rateChart(QCoreApplication::translate("quarno::TirelDiskSection", "Read"),
                      QCoreApplication::translate("quarno::TirelDiskSection", "Write"), TirelRateHistory::Style::lines);
        stack->addWidget(chart_);
    }

    // Rebuilds both lines by looking the device up again in each snapshot of the window. The
    // current rates are passed separately beside the two history lookups.
    void setDevice(const DiskIOSample& device, const TirelHistoryWindow& window) {
        name_->setTextIfChanged(QString::fromStdString(device.name));
        const std::uint64_t id = device.id;
        // Finds the device by id, since its position in the list may change from one snapshot to
        // the next. The member pointer selects the read or write rate, so one search serves both
        // lines. A snapshot without the device gives nullopt, not 0, which would look like an idle
        // disk.
        const auto rate = [id](const TirelSnapshot& s,
                               std::optional<double> DiskIOSample::*field) -> std::optional<double> {
            for (const DiskIOSample& d : s.diskIO)
                if (d.id == id) return d.*field;
            return std::nullopt;
        };
        chart_->setContent(ratePair(
            window, QCoreApplication::translate("quarno::TirelDiskSection", "Read"),
            QCoreApplication::translate("quarno::TirelDiskSection", "Write"),
            [&](const TirelSnapshot& s) { return rate(s, &DiskIOSample::readBytesPerSecond); },
            [&](const TirelSnapshot& s) { return rate(s, &DiskIOSample::writeBytesPerSecond); },
            device.readBytesPerSecond, device.writeBytesPerSecond, TirelRateHistory::Style::lines));
    }

private:
    TirelText* name_ = nullptr;
    TirelRateHistory* chart_;
};

// One process with its read and write rates side by side, each above its own bar. The pid is fixed
// when the row is made; everything else arrives through setProcess.
class TirelDiskProcessRow : public QWidget {
public:
    TirelDiskProcessRow(std::int32_t pid, TirelProcessActions& actions, TirelProcessRowMenu::Report report) {
        auto* stack = TirelSectionParts::stack(this, 6);
        // processHeader fills name_ and icon_ through the pointers, so it has to run before the
        // menu is built from name_ and placed at that label's position in the header.
        QHBoxLayout* header = processHeader(pid, &name_, &icon_);
        menu_ = new TirelProcessRowMenu(this, name_, actions, std::move(report));
        menu_->placeIn(header, header->indexOf(name_));
        stack->addLayout(header);
        read_ = new TirelDetailRow(QCoreApplication::translate("quarno::TirelDiskSection", "Read"), QString());
        write_ = new TirelDetailRow(QCoreApplication::translate("quarno::TirelDiskSection", "Write"), QString());
        readMeter_ = new TirelMeter(std::nullopt, 1, TirelPalette::memory(), 6);
        writeMeter_ = new TirelMeter(std::nullopt, 1, TirelPalette::system(), 6);
        stack->addWidget(row({column({read_, readMeter_}, 4), column({write_, writeMeter_}, 4)}, 10));
    }

    // Both bars are given the same scale, which also holds for the other rows, so their lengths
    // can be compared across the list. With a scale of 200, a read rate of 50 is passed as 50 out
    // of 200.
    void setProcess(const ProcessSample& p, double scale, bool showPid) {
        // The start time goes along with the pid because systems reuse pids, and a later process
        // may carry the same number.
        icon_->setProcess(p.id, p.start);
        menu_->setProcess(p, showPid);
        const QString name = QString::fromStdString(p.name);
        const QString read = TirelTexts::rate(p.diskReadBytesPerSecond);
        const QString write = TirelTexts::rate(p.diskWriteBytesPerSecond);
        read_->setValue(read);
        write_->setValue(write);
        readMeter_->setValue(p.diskReadBytesPerSecond, scale);
        writeMeter_->setValue(p.diskWriteBytesPerSecond, scale);
        // The accessible name joins the process name with the two formatted rates, so a screen
        // reader gets the same figures as the labels.
        TirelAccessibleText::setName(
            this,
            QCoreApplication::translate("quarno::TirelDiskSection", "%1, read %2, write %3").arg(name, read, write));
    }

private:
    TirelProcessIcon* icon_;
    TirelText* name_;
    TirelProcessRowMenu* menu_;
    TirelDetailRow* read_;
    TirelDetailRow* write_;
    TirelMeter* readMeter_;
    TirelMeter* writeMeter_;
};

// Builds the four blocks in display order, each with its title, its content and the note for
// missing data. The lists start out empty and are filled by refresh.
TirelDiskSection::TirelDiskSection(TirelDashboardState& state, QWidget* parent) : QWidget(parent), state_(state) {
    const QString dash = TirelTexts::dash();
    auto* stack = TirelSectionParts::stack(this, 16);
    stack->addWidget(new TirelBlockTitle(
        QCoreApplication::translate("quarno::TirelDiskSection", "Startup disk"),
        QCoreApplication::translate(
            "quarno::TirelDiskSection",
            "Filesystem capacity and available bytes from the startup volume. Disk sizes use decimal units "
            "(1 GB = 1 billion bytes), as in the file manager. Free space excludes reclaimable storage. "
            "Available for important usage may include space the desktop can reclaim. No disk scan is "
            "performed.")));
    ring_ =
        new TirelCapacityRing({}, std::nullopt, dash, QCoreApplication::translate("quarno::TirelDiskSection", "used"));
    used_ = new TirelLegend(QCoreApplication::translate("quarno::TirelDiskSection", "Used"), dash, TirelPalette::disk(),
                            TirelLegend::Style::summary);
    free_ = new TirelLegend(QCoreApplication::translate("quarno::TirelDiskSection", "Free"), dash,
                            TirelPalette::secondary(), TirelLegend::Style::summary);
    total_ = new TirelDetailRow(QCoreApplication::translate("quarno::TirelDiskSection", "Capacity"), dash);
    auto* legends = column({used_, free_, total_}, 10);
    capacity_ = row({ring_, legends}, 16);
    // Lets the legend column, at index 1, take the spare width while the ring keeps its own. The
    // cast requires that row() lays its holder out with a QBoxLayout; changing that helper means
    // changing this line too.
    static_cast<QBoxLayout*>(capacity_->layout())->setStretch(1, 1);
    stack->addWidget(capacity_);
    noCapacity_ = note(QCoreApplication::translate("quarno::TirelDiskSection", "Capacity unavailable"));
    stack->addWidget(noCapacity_);
    stack->addWidget(divider());

    stack->addWidget(new TirelBlockTitle(
        QCoreApplication::translate("quarno::TirelDiskSection", "Mounted volumes"),
        QCoreApplication::translate(
            "quarno::TirelDiskSection",
            "Each row is one mounted volume. Volumes of the file system can share container capacity: do "
            "not add these capacities together. Available for important usage is a separate desktop "
            "estimate, not free blocks.")));
    stack->addWidget(volumes_.widget());
    noVolumes_ =
        note(QCoreApplication::translate("quarno::TirelDiskSection", "No mounted-volume measurements available"));
    stack->addWidget(noVolumes_);
    stack->addWidget(divider());

    stack->addWidget(new TirelBlockTitle(
        QCoreApplication::translate("quarno::TirelDiskSection", "Physical disk activity"),
        QCoreApplication::translate(
            "quarno::TirelDiskSection",
            "Read and write counter differences from storage drivers. Per-device rates share one scale. A "
            "new device, counter reset or missing reading starts a new baseline. These are device "
            "transfers, not application file sizes.")));
    stack->addWidget(devices_.widget());
    noDevices_ = note(QCoreApplication::translate("quarno::TirelDiskSection", "Storage driver counters unavailable"));
    stack->addWidget(noDevices_);
    stack->addWidget(divider());

    stack->addWidget(new TirelBlockTitle(
        QCoreApplication::translate("quarno::TirelDiskSection", "I/O by process"),
        QCoreApplication::translate(
            "quarno::TirelDiskSection",
            "Per-process disk counters for accessible processes, refreshed with process samples. These have "
            "a different scope from physical-device transfers and should not be summed with them. Both "
            "bars use the same largest listed rate.")));
    stack->addWidget(processes_.widget());
    noProcesses_ = note(QCoreApplication::translate("quarno::TirelDiskSection", "Process I/O rates unavailable"));
    stack->addWidget(noProcesses_);
    processFailure_ = new TirelProcessFailureNote;
    stack->addWidget(processFailure_);

    // Connected after the widgets exist, since refresh uses them without checking. The direct call
    // then shows the present state without waiting for the next signal.
    connect(&state_, &TirelDashboardState::changed, this, &TirelDiskSection::refresh);
    refresh();
}

// Updates the four blocks independently, so a snapshot that lacks one kind of data still fills the
// others. With no snapshot the lists are emptied and the notes appear.
void TirelDiskSection::refresh() {
    const auto& snapshot = state_.snapshot();
    const auto used = TirelCardRules::diskUsed(snapshot);
    // The snapshot is dereferenced without a check of its own. This relies on diskUsed giving a
    // value only when the snapshot holds both a total and an available figure, which the lines
    // below read as well. A total of 0 counts as unknown.
    const bool known = used && *snapshot->diskTotal != 0;
    capacity_->setVisible(known);
    noCapacity_->setVisible(!known);
    if (known) {
        const std::uint64_t total = *snapshot->diskTotal;
        // The ring's full circle and its percentage both use this usable amount, so the arc and
        // the number agree. The disk's total appears only in the capacity row.
        const std::uint64_t usable = TirelSectionRules::usableOf(*used, *snapshot->diskAvailable);
        ring_->setContent({{static_cast<double>(*used), TirelPalette::disk()}}, static_cast<double>(usable),
                          TirelSectionRules::capacityPercent(used, usable),
                          QCoreApplication::translate("quarno::TirelDiskSection", "used"));
        used_->setValue(TirelTexts::decimalBytes(used));
        free_->setValue(TirelTexts::decimalBytes(snapshot->diskAvailable));
        total_->setValue(TirelTexts::decimalBytes(total));
    }

    const std::vector<VolumeSample> volumes = snapshot ? snapshot->volumes : std::vector<VolumeSample>{};
    // Keyed by volume id, so two volumes with the same name keep separate rows and a renamed one
    // keeps its row.
    volumes_.syncItems(
        volumes, [](const VolumeSample& v) { return v.id; }, [](const VolumeSample&) { return new TirelVolumeRow; },
        [](TirelVolumeRow* row, const VolumeSample& v) { row->setVolume(v); });
    noVolumes_->setVisible(volumes.empty());

    // Taken once and shared, so the device charts in one pass are drawn from the same set of
    // samples.
    const TirelHistoryWindow window = state_.window();
    const std::vector<DiskIOSample> devices = snapshot ? snapshot->diskIO : std::vector<DiskIOSample>{};
    devices_.syncItems(
        devices, [](const DiskIOSample& d) { return d.id; }, [](const DiskIOSample&) { return new TirelDeviceChart; },
        [&](TirelDeviceChart* chart, const DiskIOSample& d) { chart->setDevice(d, window); });
    noDevices_->setVisible(devices.empty());

    const std::vector<ProcessSample> busy = TirelSectionRules::diskTraffic(snapshot);
    // Computed from the listed processes alone and before the sync, because each row needs the
    // finished scale.
    const double scale = TirelSectionRules::diskScale(busy);
    processes_.syncItems(
        busy, [](const ProcessSample& p) { return p.id; },
        [this](const ProcessSample& p) {
            // A failed action is reported in the one note below the list, not in the row, which
            // may vanish at the next refresh when its process drops out.
            return new TirelDiskProcessRow(p.id, state_.processActions(),
                                           [this](const QString& failure) { processFailure_->showFailure(failure); });
        },
        [&, shared = TirelProcessTexts::sharedNames(busy)](TirelDiskProcessRow* row, const ProcessSample& p) {
            row->setProcess(p, scale, shared.count(p.id) != 0);
        });
    noProcesses_->setVisible(busy.empty());
}

// These three look up existing rows by the keys refresh passes to the lists: volume id, device id
// and pid. They create nothing, and a row pointer should not be kept across a refresh, which may
// remove the row.
QWidget* TirelDiskSection::volumeRow(const std::string& id) const { return volumes_.row(id); }
QWidget* TirelDiskSection::deviceChart(std::uint64_t id) const { return devices_.row(id); }
QWidget* TirelDiskSection::processRow(std::int32_t pid) const { return processes_.row(pid); }

} // namespace quarno
