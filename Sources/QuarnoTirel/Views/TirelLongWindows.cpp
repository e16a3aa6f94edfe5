/*
 * Adds the long time windows to the dashboard and opens a window with the details of one chosen
 * minute. Changed history settings lead to syncPicker(), which adds or removes the long choices.
 * Changed dashboard state leads to syncFilter(), which watches the application's events while a
 * long window is selected. A click or Enter on a chart then passes from eventFilter() through
 * momentAt() to showMoment(), which asks the history for the row and fills the window when the
 * answer arrives.
 */
#include "QuarnoTirel/Views/TirelLongWindows.h"

#include "QuarnoTirel/Shell/TirelLongHistory.h"
#include "QuarnoTirel/Shell/TirelModel.h"
#include "QuarnoTirel/Views/TirelDashboardState.h"
#include "QuarnoTirel/Views/TirelMomentView.h"
#include "QuarnoTirel/Visuals/TirelCanvas.h"
#include "QuarnoTirel/Visuals/TirelDescribedChart.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quarno {

namespace {

const std::pair<int, const char*> longChoices[] = {
    {60, QT_TRANSLATE_NOOP("TirelLongWindows", "1 hour")},
    {1440, QT_TRANSLATE_NOOP("TirelLongWindows", "24 hours")},
    {10080, QT_TRANSLATE_NOOP("TirelLongWindows", "7 days")},
};

// The chart under `widget`, and the widget that is that chart, inside `dashboard`.
std::pair<QWidget*, const TirelDescribedChart*> chartAt(QWidget* widget, const QWidget& dashboard) {
    // The event may go to a child of the chart, so the search climbs through the parents and stops
    // before the dashboard itself.
    for (QWidget* candidate = widget; candidate && candidate != &dashboard; candidate = candidate->parentWidget())
        if (const auto* chart = dynamic_cast<const TirelDescribedChart*>(candidate)) return {candidate, chart};
    return {nullptr, nullptr};
}

} // namespace

TirelLongWindows::TirelLongWindows(TirelDashboardState& state, QComboBox& picker, QWidget& footer, QWidget& dashboard)
    : QObject(&dashboard), state_(state), picker_(picker), footer_(footer), dashboard_(dashboard) {
    if (TirelLongHistory* history = state_.model().longHistory())
        connect(history, &TirelLongHistory::settingsChanged, this, &TirelLongWindows::syncPicker);
    connect(&state_, &TirelDashboardState::changed, this, &TirelLongWindows::syncFilter);
    syncPicker();
}

TirelLongWindows::~TirelLongWindows() {
    if (filtering_) qApp->removeEventFilter(this);
    // The moment window's parent is the dashboard's top-level window, not this object, so it has
    // to be deleted here. If it was closed before, the guarded pointer is null and this does
    // nothing.
    delete moment_;
}

QString TirelLongWindows::footerHelp(bool recording) {
    return recording ? tr("Read-only local metrics. History stays on this computer.")
                     : tr("Read-only local metrics. History stays in memory.");
}

// On an axis from 0 to 3600, a fraction of 0.5 gives 1800. A fraction of 1 gives 3599, one second
// inside the end, and so does 1.2, because fractions beyond the edges are clamped first.
qint64 TirelLongWindows::momentAt(double lower, double upper, double fraction) {
    const double clamped = std::clamp(fraction, 0.0, 1.0);
    const double seconds = lower + clamped * (upper - lower);
    // The newest point belongs to the last whole minute, which may still be open.
    return static_cast<qint64>(std::floor(std::min(seconds, upper - 1)));
}

void TirelLongWindows::syncPicker() {
    const TirelLongHistory* history = state_.model().longHistory();
    const bool recording = history && history->enabled();
    footer_.setToolTip(footerHelp(recording));
    footer_.setAccessibleName(footerHelp(recording));
    // The three long choices are added and removed together, so the first one stands for all.
    // Comparing this with `recording` keeps repeated signals from adding them twice.
    const bool shown = picker_.findData(longChoices[0].first) >= 0;
    if (recording == shown) return;
    if (recording) {
        for (const auto& [minutes, title] : longChoices)
            picker_.addItem(QCoreApplication::translate("TirelLongWindows", title), minutes);
        return;
    }
    // Leaves a long window for the 15-minute one before its entry goes; otherwise removing the
    // current entry would make the combo box choose a neighbour by itself.
    if (TirelLongHistory::isLongWindow(picker_.currentData().toInt())) picker_.setCurrentIndex(picker_.findData(15));
    for (const auto& choice : longChoices) picker_.removeItem(picker_.findData(choice.first));
}

void TirelLongWindows::syncFilter() {
    const bool wanted = TirelLongHistory::isLongWindow(state_.historyMinutes());
    // Enter reaches a chart only with the focus: long charts take it from the keyboard,
    // including those of columns opened later.
    for (QWidget* widget : wanted || filtering_ ? dashboard_.findChildren<QWidget*>() : QList<QWidget*>()) {
        if (!dynamic_cast<const TirelDescribedChart*>(widget)) continue;
        // Only NoFocus and TabFocus are swapped, so a chart with another policy keeps it.
        if (wanted && widget->focusPolicy() == Qt::NoFocus) widget->setFocusPolicy(Qt::TabFocus);
        if (!wanted && widget->focusPolicy() == Qt::TabFocus) widget->setFocusPolicy(Qt::NoFocus);
    }
    if (wanted == filtering_) return;
    filtering_ = wanted;
    // Only while a long window shows: every event of the app passes the filter.
    if (wanted) qApp->installEventFilter(this);
    else qApp->removeEventFilter(this);
}

bool TirelLongWindows::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::MouseButtonRelease && type != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // The filter sees events of the whole application; those outside the dashboard pass on
    // untouched.
    if (!widget || !dashboard_.isAncestorOf(widget) || !TirelLongHistory::isLongWindow(state_.historyMinutes()))
        return false;
    const auto [chartWidget, chart] = chartAt(widget, dashboard_);
    if (!chart) return false;
    const auto& axis = chart->chartDescriptor().xAxis;
    // Written as a negation so that an axis with a NaN bound is turned away along with an empty or
    // reversed one.
    if (!(axis.upper > axis.lower)) return false;
    if (type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        // The keyboard has no position on the chart, so Enter opens its newest minute.
        showMoment(momentAt(axis.lower, axis.upper, 1));
        return true;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || chartWidget->width() <= 0) return false;
    // Goes through global coordinates because the event's own position belongs to the watched
    // widget, perhaps a child. At x 100 in a chart 400 wide the fraction is 0.25.
    const QPointF point = chartWidget->mapFromGlobal(mouse->globalPosition());
    showMoment(momentAt(axis.lower, axis.upper, point.x() / chartWidget->width()));
    return true;
}

void TirelLongWindows::showMoment(qint64 seconds) {
    TirelLongHistory* history = state_.model().longHistory();
    if (!history) return;
    // An open window is used again for the next moment. Closing deletes it, which clears
    // `moment_`, and the next call builds a new one.
    if (!moment_) {
        auto* window = new TirelCanvas(state_.accessibility(), dashboard_.window());
        window->setWindowFlag(Qt::Dialog);
        window->setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new TirelMomentView);
        window->resize(720, 460);
        moment_ = window;
    }
    const QDateTime at = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    // The row arrives in a callback, and the user may close the window first; the guarded pointer
    // then ends the callback early. A new window stays hidden until its row is in.
    QPointer<QWidget> target(moment_);
    const QDateTime now = state_.now();
    history->row(at, [target, at, now](std::optional<TirelHistoryRow> row) {
        if (!target) return;
        auto* view = target->findChild<TirelMomentView*>();
        view->show(row, at, now);
        target->setWindowTitle(view->titleText());
        target->show();
        target->raise();
        target->activateWindow();
    });
}

} // namespace quarno
