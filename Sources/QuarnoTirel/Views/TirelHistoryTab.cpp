/*
 * Shows and edits the settings of the stored history, and starts its export or deletion. The
 * controls write to the settings store, while the history object's signals lead back to refresh(),
 * which brings the check box, the pickers' enabled state and the status line up to date. The day
 * pickers follow the store by themselves. Signals are blocked whenever code sets a control, so
 * that showing a value does not write it back. Clearing and exporting report through callbacks
 * that may come after the tab is gone.
 */
#include "QuarnoTirel/Views/TirelHistoryTab.h"

#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoTirel/Shell/TirelLongHistory.h"
#include "QuarnoTirel/Views/TirelText.h"
#include "QuarnoTirel/Views/TirelTexts.h"
#include "QuarnoTirel/Visuals/TirelFonts.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace quarno {

namespace {

// Ties a combo box to one numeric setting in both directions. The connections have the box as
// their context and end with it, but they hold `settings` by reference, so the store must outlive
// the box. `fallback` has to be one of the choices, since it is what the box shows when nothing
// else fits.
QComboBox* daysPicker(SettingsStore& settings, const QString& key, const std::vector<std::pair<QString, int>>& choices,
                      int fallback) {
    auto* box = new QComboBox;
    for (const auto& [title, days] : choices) box->addItem(title, days);
    const auto show = [&settings, box, key, fallback] {
        const auto stored = settings.numberValue(key);
        // The store gives a floating-point number: 6.9999 is rounded to 7 so that it still matches
        // a choice. A value that is not finite cannot be rounded sensibly and counts as missing.
        const int days = stored && std::isfinite(*stored) ? static_cast<int>(std::lround(*stored)) : fallback;
        // Without the blocker, showing a value would write it to the settings. A stored 10 that is
        // no choice shows the fallback, say 7, but the stored 10 stays until the user picks
        // something.
        const QSignalBlocker blocker(box);
        const int index = box->findData(days);
        box->setCurrentIndex(index >= 0 ? index : box->findData(fallback));
    };
    QObject::connect(box, &QComboBox::currentIndexChanged, box,
                     [&settings, box, key](int index) { settings.setValue(key, box->itemData(index).toInt()); });
    // Picks up changes made elsewhere. The box's own writes may come back this way too, which does
    // no harm because show() writes nothing.
    QObject::connect(&settings, &SettingsStore::changed, box, [show, key](const QString& changed) {
        if (changed == key) show();
    });
    show();
    return box;
}

TirelText* note(const QString& text) {
    auto* label = new TirelText(text, TirelPalette::secondary(), TirelFonts::system(12));
    label->setWordWrap(true);
    return label;
}

} // namespace

TirelHistoryTab::TirelHistoryTab(TirelLongHistory& history, SettingsStore& settings, QWidget* parent)
    : QWidget(parent), history_(history), settings_(settings) {
    auto* stack = new QVBoxLayout(this);
    stack->setSpacing(12);
    auto* group = new QGroupBox(tr("History"));
    auto* form = new QFormLayout(group);

    keep_ = new QCheckBox(tr("Keep history on this computer"));
    connect(keep_, &QCheckBox::toggled, this,
            [this](bool on) { settings_.setValue(TirelLongHistory::enabledKey, on); });
    form->addRow(keep_);
    form->addRow(
        note(tr("Every minute's readings and the processes behind them stay in a file on this computer, so "
                "the dashboard can show the last hour, day or week. They are never sent anywhere, not even "
                "with usage statistics or feedback.")));

    minutes_ = daysPicker(
        settings_, TirelLongHistory::minuteDaysKey,
        {{tr("1 day"), 1}, {tr("3 days"), 3}, {tr("7 days"), 7}, {tr("14 days"), 14}, {tr("31 days"), 31}}, 7);
    form->addRow(tr("Keep every minute for"), minutes_);
    quarters_ = daysPicker(settings_, TirelLongHistory::quarterDaysKey,
                           {{tr("31 days"), 31}, {tr("90 days"), 90}, {tr("180 days"), 180}, {tr("1 year"), 366}}, 90);
    form->addRow(tr("Keep 15-minute summaries for"), quarters_);
    form->addRow(
        note(tr("Older minutes are summarised in 15-minute steps; nothing older than the second period is "
                "kept.")));

    status_ = note(QString());
    form->addRow(status_);
    // The path is read once here; refresh() does not renew this line.
    file_ = note(tr("File: %1").arg(QDir::toNativeSeparators(history_.path())));
    file_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(file_);

    auto* buttons = new QHBoxLayout;
    export_ = new QPushButton(tr("Export History…"));
    clear_ = new QPushButton(tr("Clear History…"));
    buttons->addWidget(export_);
    buttons->addWidget(clear_);
    buttons->addStretch(1);
    form->addRow(buttons);
    connect(clear_, &QPushButton::clicked, this, &TirelHistoryTab::confirmClear);
    connect(export_, &QPushButton::clicked, this, &TirelHistoryTab::chooseExport);

    stack->addWidget(group);
    stack->addStretch(1);

    connect(&history_, &TirelLongHistory::stateChanged, this, &TirelHistoryTab::refresh);
    connect(&history_, &TirelLongHistory::settingsChanged, this, &TirelHistoryTab::refresh);
    connect(&history_, &TirelLongHistory::rowWritten, this, &TirelHistoryTab::refresh);
    // Has to come after the controls it touches exist; it gives the check box its first state and
    // fills the empty status line.
    refresh();
}

QString TirelHistoryTab::statusText() const {
    const QString size = TirelTexts::decimalBytes(history_.fileSize());
    // Tested before the state, so a history that is switched off never reads as paused, whatever
    // the recorder last reported.
    if (!history_.enabled()) return tr("Not recording. The history file takes %1.").arg(size);
    switch (history_.state()) {
    case TirelRecorderState::diskFull:
        return tr("Recording is paused: the disk is full. It resumes by itself once there is space again.");
    case TirelRecorderState::notWritable:
        return tr("Recording is paused: the history file cannot be written. It resumes by itself once it can.");
    // With the history enabled, `off` is worded like `recording`; the two disk problems are the
    // states that read as a pause. Leaving out a default lets the compiler warn when a new state
    // has no case.
    case TirelRecorderState::off:
    case TirelRecorderState::recording:
        break;
    }
    return tr("Recording. The history file takes %1.").arg(size);
}

void TirelHistoryTab::refresh() {
    // Keeps setChecked() from firing `toggled`, which would write the setting again in answer to
    // its own change.
    const QSignalBlocker blocker(keep_);
    keep_->setChecked(history_.enabled());
    minutes_->setEnabled(history_.enabled());
    quarters_->setEnabled(history_.enabled());
    status_->setTextIfChanged(statusText());
}

void TirelHistoryTab::confirmClear() {
    QMessageBox box(QMessageBox::Warning, tr("Clear the history?"),
                    tr("Every reading kept on this computer is deleted. This cannot be undone."), QMessageBox::Cancel,
                    this);
    QPushButton* confirm = box.addButton(tr("Clear History"), QMessageBox::DestructiveRole);
    // Pressing Return at once cancels, because deletion cannot be undone. Closing the box with
    // Escape also ends in Cancel, so just a click on the added button gets past the test below.
    box.setDefaultButton(QMessageBox::Cancel);
    box.exec();
    if (box.clickedButton() != confirm) return;
    // The callback may run after the tab has been destroyed; the guarded pointer is then null and
    // the refresh is skipped.
    QPointer<TirelHistoryTab> self(this);
    history_.clear([self](bool) {
        if (self) self->refresh();
    });
}

void TirelHistoryTab::chooseExport() {
    const std::pair<QString, int> ranges[] = {{tr("The last hour"), 1},
                                              {tr("The last 24 hours"), 24},
                                              {tr("The last 7 days"), 24 * 7},
                                              {tr("The last 90 days"), 24 * 90},
                                              {tr("Everything kept"), 24 * 367}};
    QStringList titles;
    for (const auto& [title, hours] : ranges) titles << title;
    bool chosen = false;
    const QString range =
        QInputDialog::getItem(this, tr("Export History"), tr("Export the readings of:"), titles, 1, false, &chosen);
    if (!chosen) return;
    // The dialog returns the title, not its index, so the index is looked up again. A title that
    // is not found gives -1, which becomes 0, the last hour.
    const int hours = ranges[std::max<qsizetype>(titles.indexOf(range), 0)].second;
    const QString name = QStringLiteral("quarno-tirel-history-%1.csv")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd")));
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Export History"), QDir::home().filePath(name), tr("CSV files (*.csv)"));
    if (path.isEmpty()) return;
    const auto now = QDateTime::currentDateTimeUtc();
    QPointer<TirelHistoryTab> self(this);
    // Start and end come from the same `now`, so the range has its exact length: 7 days are 168
    // hours, or 604800 seconds before the end. The times are in UTC, while the date in the file
    // name is local.
    history_.exportCSV(path, now.addSecs(static_cast<qint64>(hours) * -3600), now, [self, path](bool written) {
        // A successful export stays silent; a message appears for a failure, and then only if the
        // tab still exists to be its parent.
        if (!self || written) return;
        QMessageBox box(QMessageBox::Warning, tr("Export History"),
                        tr("The history could not be written to %1.").arg(path), QMessageBox::Ok, self);
        // The path is the user's own text; without this, a name containing tags could be shown as
        // rich text.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    });
}

} // namespace quarno
