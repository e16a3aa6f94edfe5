/*
 * Shows one stored history row as a title, a caption, a grid of average and highest readings, and
 * lists of the top processes per resource. The constructor builds only the empty frame; show()
 * fills it and may be called again for another moment, since it first empties the grid and the
 * process column and reuses the title and caption. Missing values travel as empty optionals up to
 * the text helpers, which turn them into words.
 */
#include "QuarnoTirel/Views/TirelMomentView.h"

#include "QuarnoTirel/Views/TirelReadingTexts.h"
#include "QuarnoTirel/Views/TirelText.h"
#include "QuarnoTirel/Views/TirelTexts.h"
#include "QuarnoTirel/Visuals/TirelFonts.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

#include <cmath>

namespace quarno {

namespace {

// Turns a stored double into a whole byte count, or into nothing when it is missing, infinite, NaN
// or negative. The cap comes before the cast because converting a double too large for the target
// type is undefined: 1e30 gives 9.2e18, and 1536.7 gives 1536.
std::optional<std::uint64_t> bytes(std::optional<double> value) {
    if (!value || !std::isfinite(*value) || *value < 0) return std::nullopt;
    return static_cast<std::uint64_t>(std::min(*value, 9.2e18));
}

// Empties a layout but leaves the layout itself in place for new content. A nested layout, such as
// one process line, is emptied first so that its widgets go too; deleting a layout alone would
// leave them on screen.
void clear(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (item->layout()) clear(item->layout());
        // The widget is reached through the item, so it has to go first. For spacers and nested
        // layouts it is null, and deleting null does nothing.
        delete item->widget();
        delete item;
    }
}

} // namespace

TirelMomentView::TirelMomentView(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    title_ = new TirelText(QString(), TirelPalette::primary(), TirelFonts::system(17, QFont::DemiBold));
    caption_ = new TirelText(QString(), TirelPalette::secondary(), TirelFonts::system(12));
    caption_->setWordWrap(true);
    column->addWidget(title_);
    column->addWidget(caption_);
    auto* body = new QHBoxLayout;
    body->setSpacing(24);
    readings_ = new QGridLayout;
    readings_->setHorizontalSpacing(14);
    readings_->setVerticalSpacing(4);
    processes_ = new QVBoxLayout;
    processes_->setSpacing(4);
    // Both columns keep their natural line spacing from the top.
    auto* left = new QVBoxLayout;
    left->addLayout(readings_);
    left->addStretch(1);
    body->addLayout(left, 1);
    body->addLayout(processes_, 1);
    column->addLayout(body);
    column->addStretch(1);
}

QString TirelMomentView::title(const QDateTime& at, const QDateTime& now) {
    const QLocale locale;
    const QDateTime local = at.toLocalTime();
    // A 12-hour locale has an AM/PM marker, an "a" in either case, in its short time format. Five
    // past one in the afternoon then reads 1:05 PM, otherwise 13:05.
    const bool twelve = locale.timeFormat(QLocale::ShortFormat).contains(u'a', Qt::CaseInsensitive);
    const QString time = locale.toString(local.time(), twelve ? QStringLiteral("h:mm AP") : QStringLiteral("HH:mm"));
    // Both dates are compared in local time, so the day changes at local midnight even though
    // show() passes a stored start in UTC.
    if (local.date() == now.toLocalTime().date()) return tr("At %1").arg(time);
    return tr("At %1 on %2").arg(time, locale.toString(local.date(), QLocale::LongFormat));
}

QString TirelMomentView::figure(TirelTopKind kind, double value) {
    switch (kind) {
    case TirelTopKind::cpu:
        return tr("%1 s of CPU time").arg(TirelTexts::number("%.1f", value));
    case TirelTopKind::memory:
        return TirelTexts::binaryBytes(bytes(value));
    case TirelTopKind::disk:
        return tr("%1 read and written").arg(TirelTexts::decimalBytes(bytes(value)));
    case TirelTopKind::traffic:
        return tr("%1 received and sent").arg(TirelTexts::decimalBytes(bytes(value)));
    }
    return TirelTexts::dash();
}

QString TirelMomentView::titleText() const { return title_->text(); }

void TirelMomentView::show(const std::optional<TirelHistoryRow>& row, const QDateTime& at, const QDateTime& now) {
    clear(readings_);
    clear(processes_);
    // A row is titled by its own start, which need not equal `at`; `at` serves only when there is
    // no row.
    const QDateTime start = row ? QDateTime::fromSecsSinceEpoch(row->start, Qt::UTC) : at;
    title_->setTextIfChanged(title(start, now));
    setAccessibleName(title_->text());
    if (!row) {
        caption_->setTextIfChanged(
            tr("Nothing was recorded at this time: the app was not running, the computer "
               "was asleep, or the history was cleared."));
        return;
    }
    // Whole minutes: a span of 60 seconds gives 1 and the singular caption, while 900 gives 15,
    // which fills %n and picks the plural form.
    const int minutes = row->span / 60;
    caption_->setTextIfChanged(minutes <= 1
                                   ? tr("Average and highest readings of this minute.")
                                   : tr("Average and highest readings of the %n minutes from this time.", "", minutes));

    const auto percent = [](std::optional<double> value) { return TirelTexts::percent1(value); };
    const auto binary = [](std::optional<double> value) { return TirelTexts::binaryBytes(bytes(value)); };
    const auto decimal = [](std::optional<double> value) { return TirelTexts::decimalBytes(bytes(value)); };
    const auto rate = [](std::optional<double> value) { return TirelTexts::rate(value); };
    // Pressure and thermal state arrive as numbers like the other metrics, so the number becomes a
    // word first and that word is then translated.
    const auto pressure = [](std::optional<double> value) {
        return TirelReadingTexts::pressure(TirelHistoryRows::pressureText(value));
    };
    const auto thermal = [](std::optional<double> value) {
        return TirelReadingTexts::thermalState(TirelHistoryRows::thermalText(value));
    };
    struct Line {
        QString title;
        TirelMetric metric;
        std::function<QString(std::optional<double>)> format;
    };
    const Line lines[] = {
        {tr("CPU"), TirelMetric::cpu, percent},
        {tr("User"), TirelMetric::cpuUser, percent},
        {tr("System"), TirelMetric::cpuSystem, percent},
        {tr("Memory used"), TirelMetric::memoryUsed, binary},
        {tr("Memory pressure"), TirelMetric::memoryPressure, pressure},
        {tr("Swap used"), TirelMetric::swapUsed, binary},
        {tr("Download"), TirelMetric::receiveRate, rate},
        {tr("Upload"), TirelMetric::sendRate, rate},
        {tr("Disk read"), TirelMetric::diskRead, rate},
        {tr("Disk write"), TirelMetric::diskWrite, rate},
        {tr("Battery charge"), TirelMetric::batteryCharge, percent},
        {tr("Thermal state"), TirelMetric::thermalState, thermal},
        {tr("Startup disk available"), TirelMetric::rootAvailable, decimal},
    };
    const QFont small = TirelFonts::system(12);
    const QFont figures = TirelFonts::monospaced(12);
    readings_->addWidget(new TirelText(tr("Average"), TirelPalette::secondary(), small), 0, 1, Qt::AlignRight);
    readings_->addWidget(new TirelText(tr("Highest"), TirelPalette::secondary(), small), 0, 2, Qt::AlignRight);
    int line = 1;
    for (const auto& [name, metric, format] : lines) {
        const TirelReading& reading = (*row)[metric];
        // A metric with neither figure gets no line, and `line` does not advance, so the grid has
        // no gaps. If just one figure is present, the other is formatted from an empty optional.
        if (!reading.average && !reading.maximum) continue;
        readings_->addWidget(new TirelText(name, TirelPalette::secondary(), small), line, 0);
        readings_->addWidget(new TirelText(format(reading.average), TirelPalette::primary(), figures), line, 1,
                             Qt::AlignRight);
        readings_->addWidget(new TirelText(format(reading.maximum), TirelPalette::primary(), figures), line, 2,
                             Qt::AlignRight);
        ++line;
    }
    // Row 0 holds the column headings, so a count still at 1 means that every metric was skipped.
    if (line == 1)
        readings_->addWidget(new TirelText(tr("No readings were recorded."), TirelPalette::secondary(), small), 1, 0, 1,
                             3);

    const std::pair<TirelTopKind, QString> kinds[] = {
        {TirelTopKind::cpu, tr("Most CPU time")},
        {TirelTopKind::memory, tr("Most memory")},
        {TirelTopKind::disk, tr("Most disk reading and writing")},
        {TirelTopKind::traffic, tr("Most network traffic")},
    };
    for (const auto& [kind, heading] : kinds) {
        processes_->addWidget(new TirelText(heading, TirelPalette::primary(), TirelFonts::system(13, QFont::DemiBold)));
        const auto& list = row->topOf(kind);
        if (list.empty())
            processes_->addWidget(new TirelText(tr("No process recorded."), TirelPalette::secondary(), small));
        for (const TirelTopProcess& process : list) {
            auto* entry = new QHBoxLayout;
            auto* name = new TirelText(QString::fromStdString(process.name), TirelPalette::primary(), small);
            // Qt renders a tooltip that looks like rich text as such, so the text is escaped.
            name->setToolTip(tr("PID %1").arg(process.pid).toHtmlEscaped());
            entry->addWidget(name);
            entry->addStretch(1);
            entry->addWidget(new TirelText(figure(kind, process.figure), TirelPalette::secondary(), figures));
            processes_->addLayout(entry);
        }
        processes_->addSpacing(6);
    }
    // clear() took the closing stretch away with the rest, so each call adds it again to keep the
    // lists at the top.
    processes_->addStretch(1);
}

} // namespace quarno
