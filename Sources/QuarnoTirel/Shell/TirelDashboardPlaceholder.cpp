/*
 * Shows the model's latest snapshot as a grid of titled text rows under a header of action
 * buttons. The constructor builds the header, the waiting label and the rows, then subscribes
 * update() to snapshotChanged and runs it once for a snapshot that is already there. update()
 * formats the readings and finds labels by row title, so those titles are the keys shared by the
 * constructor, update() and value(). The formatting helpers turn missing or unusable readings into
 * a dash.
 */
#include "QuarnoTirel/Shell/TirelDashboardPlaceholder.h"

#include "QuarnoTirel/Shell/TirelModel.h"
#include "QuarnoUI/ByteCountFormatter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace quarno {

namespace {

const QString dash = QStringLiteral("—");

// Missing, NaN and infinite readings give the dash. Negative zero is swapped for 0.0 so that the
// text is "0.0%" and not "-0.0%"; 12.34 gives "12.3%".
QString percent(const std::optional<double>& value) {
    if (!value || !std::isfinite(*value)) return dash;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f%%", *value == 0 ? 0.0 : *value);
    return QString::fromLatin1(buffer);
}

QString binary(std::optional<std::uint64_t> bytes) {
    return bytes ? ByteCountFormatter::string(*bytes, ByteCountFormatter::Style::binary) : dash;
}

QString rate(const std::optional<double>& value) {
    if (!value || !std::isfinite(*value) || *value < 0) return dash;
    // Casting a double too large for the integer type is undefined, so the value is capped first.
    // The int64 maximum rounds up to 2^63 as a double, which still fits uint64.
    const double capped = std::min(*value, double(std::numeric_limits<std::int64_t>::max()));
    return ByteCountFormatter::rate(static_cast<std::uint64_t>(capped), ByteCountFormatter::Style::binary);
}

QString uptimeText(const std::optional<double>& seconds) {
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0) return dash;
    // The fraction of a second is cut off, then integer division splits the total: 93784 s gives
    // 93784 / 86400 = 1 d, 26 % 24 = 2 h and 1563 % 60 = 3 min.
    const auto total = static_cast<long long>(*seconds);
    return QStringLiteral("%1 d %2 h %3 min").arg(total / 86400).arg(total / 3600 % 24).arg(total / 60 % 60);
}

} // namespace

TirelDashboardPlaceholder::TirelDashboardPlaceholder(TirelModel& model, bool compact, Actions actions, QWidget* parent)
    : QWidget(parent), model_(model), compact_(compact) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(compact ? 16 : 28, compact ? 14 : 24, compact ? 16 : 28, 20);
    layout->setSpacing(12);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("quarno Tirel"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(compact ? 18 : 24);
    titleFont.setBold(true);
    title->setFont(titleFont);
    header->addWidget(title);
    header->addStretch();
    // An empty action leaves its button visible but disabled. The click handler copies the
    // function, because the actions parameter is gone once the constructor has returned.
    auto button = [&](const QString& text, const std::function<void()>& action) {
        auto* b = new QPushButton(text);
        b->setEnabled(static_cast<bool>(action));
        if (action) connect(b, &QPushButton::clicked, this, [action] { action(); });
        header->addWidget(b);
        return b;
    };
    if (compact) {
        pin_ = new QPushButton(QStringLiteral("Pin"));
        pin_->setCheckable(true);
        // Button and model mirror each other. The circle ends because setChecked() emits toggled
        // only when the checked state really changes.
        connect(pin_, &QPushButton::toggled, this, [this](bool on) { model_.setPinned(on); });
        connect(&model_, &TirelModel::pinnedChanged, pin_, &QPushButton::setChecked);
        header->addWidget(pin_);
        button(QStringLiteral("Dashboard"), actions.openDashboard);
        button(QStringLiteral("Settings"), actions.openSettings);
        button(QStringLiteral("Close"), actions.close);
    } else {
        button(QStringLiteral("Overlay"), actions.toggleOverlay);
        button(QStringLiteral("Disk Map"), actions.openStorage)
            ->setToolTip(actions.openStorage ? QString() : QStringLiteral("The disk map is not part of this build yet."));
        button(QStringLiteral("Settings"), actions.openSettings);
    }
    layout->addLayout(header);

    waiting_ = new QLabel(QStringLiteral("Waiting for the first sample…"));
    layout->addWidget(waiting_);

    rows_ = new QGridLayout;
    rows_->setHorizontalSpacing(24);
    rows_->setVerticalSpacing(compact ? 6 : 10);
    // update() and value() look rows up by these exact titles; a title changed here alone would
    // leave its row at the dash without an error.
    for (const char* row : {"CPU", "User", "System", "Load averages", "Memory used", "Swap used", "Network in",
                            "Network out", "Startup disk free", "Processes", "Busiest process", "Battery", "Uptime"})
        addRow(QString::fromUtf8(row));
    layout->addLayout(rows_);
    layout->addStretch();

    // The slot is this class's own update(), which hides QWidget::update(): it refills the rows
    // and is not a repaint request.
    connect(&model_, &TirelModel::snapshotChanged, this, &TirelDashboardPlaceholder::update);
    update();
}

QLabel* TirelDashboardPlaceholder::addRow(const QString& title) {
    const int row = rows_->rowCount();
    auto* name = new QLabel(title);
    name->setForegroundRole(QPalette::PlaceholderText);
    auto* value = new QLabel(dash);
    // Process names are shown through these labels, and a QLabel left to itself would render text
    // that looks like HTML as rich text.
    value->setTextFormat(Qt::PlainText);
    QFont font = value->font();
    font.setPixelSize(compact_ ? 14 : 16);
    value->setFont(font);
    rows_->addWidget(name, row, 0);
    rows_->addWidget(value, row, 1);
    values_.emplace_back(title, value);
    return value;
}

// Gives the label's present text, so the dash before the first snapshot, and a null string for a
// title that has no row.
QString TirelDashboardPlaceholder::value(const QString& row) const {
    for (const auto& [title, label] : values_)
        if (title == row) return label->text();
    return QString();
}

void TirelDashboardPlaceholder::update() {
    const auto& snapshot = model_.snapshot();
    // Without a snapshot the rows are left untouched, so earlier figures would stay below the
    // waiting label.
    waiting_->setVisible(!snapshot);
    if (!snapshot) return;
    auto set = [this](const QString& row, const QString& text) {
        for (auto& [title, label] : values_)
            if (title == row) label->setText(text);
    };
    set(QStringLiteral("CPU"), percent(snapshot->cpu));
    set(QStringLiteral("User"), percent(snapshot->cpuUser));
    set(QStringLiteral("System"), percent(snapshot->cpuSystem));
    // The size check guards the three indexes below; a list of another length shows the dash.
    if (snapshot->loadAverages && snapshot->loadAverages->size() == 3) {
        const auto& l = *snapshot->loadAverages;
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.2f  %.2f  %.2f", l[0], l[1], l[2]);
        set(QStringLiteral("Load averages"), QString::fromLatin1(buffer));
    } else {
        set(QStringLiteral("Load averages"), dash);
    }
    set(QStringLiteral("Memory used"), QStringLiteral("%1 of %2").arg(binary(snapshot->memoryUsed), binary(snapshot->memoryTotal)));
    set(QStringLiteral("Swap used"), QStringLiteral("%1 of %2").arg(binary(snapshot->swapUsed), binary(snapshot->swapTotal)));
    set(QStringLiteral("Network in"), rate(snapshot->receiveRate));
    set(QStringLiteral("Network out"), rate(snapshot->sendRate));
    set(QStringLiteral("Startup disk free"),
        snapshot->diskAvailable && snapshot->diskTotal
            ? QStringLiteral("%1 of %2").arg(ByteCountFormatter::string(*snapshot->diskAvailable, ByteCountFormatter::Style::decimal),
                                             ByteCountFormatter::string(*snapshot->diskTotal, ByteCountFormatter::Style::decimal))
            : dash);
    set(QStringLiteral("Processes"), QString::number(snapshot->processes.size()));
    // Processes without a CPU reading are skipped, and the strict comparison keeps the first of
    // equals: readings of 5, 9 and 9 pick the second process. The pointer refers into the snapshot
    // and is not kept after this call.
    const ProcessSample* busiest = nullptr;
    for (const auto& process : snapshot->processes)
        if (process.cpu && (!busiest || *process.cpu > busiest->cpu.value_or(-1))) busiest = &process;
    set(QStringLiteral("Busiest process"),
        busiest ? QStringLiteral("%1 (%2)").arg(QString::fromStdString(busiest->name), percent(busiest->cpu)) : dash);
    set(QStringLiteral("Battery"),
        snapshot->battery && snapshot->battery->charge ? QStringLiteral("%1%").arg(std::lround(*snapshot->battery->charge))
                                                       : QStringLiteral("No battery"));
    set(QStringLiteral("Uptime"), uptimeText(snapshot->uptime));
}

} // namespace quarno
