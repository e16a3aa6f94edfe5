/*
 * Turns signals from the model, the settings and the long history into the signals one dashboard's
 * views listen to, and builds the history window they draw. Samples and finished loads both pass
 * through sampled, which emits changed or, while hidden, leaves a debt that setShown settles. Long
 * windows take their rows from the long history, so choosing one, showing it again or a newly
 * written row asks for a load.
 */
#include "QuarnoTirel/Views/TirelDashboardState.h"

#include "QuarnoTirel/Sections/TirelProcessActions.h"

#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoTirel/Shell/TirelLongHistory.h"
#include "QuarnoTirel/Shell/TirelModel.h"

namespace quarno {

TirelDashboardState::TirelDashboardState(TirelModel& model, SettingsStore& settings,
                                         AccessibilitySettings& accessibility, bool compact, Now now, QObject* parent)
    : QObject(parent), model_(model), settings_(settings), accessibility_(accessibility), compact_(compact),
      now_(std::move(now)) {
    // The model publishes the snapshot, then the history: the second signal closes a sample.
    connect(&model_, &TirelModel::historyChanged, this, &TirelDashboardState::sampled);
    connect(&settings_, &SettingsStore::changed, this, [this](const QString& key) {
        if (key == clockZonesKey) emit clockZonesChanged();
    });
    minute_.setSingleShot(true);
    connect(&minute_, &QTimer::timeout, this, [this] {
        emit minuteTicked();
        armMinuteTimer();
    });
    armMinuteTimer();
    if (TirelLongHistory* history = model_.longHistory()) {
        connect(history, &TirelLongHistory::loaded, this, [this](int minutes) {
            // A load can finish after another length was chosen; its rows are not the ones
            // window() reads now, so it is ignored.
            if (minutes == historyMinutes_) sampled();
        });
        connect(history, &TirelLongHistory::rowWritten, this, &TirelDashboardState::loadLongWindow);
    }
}

bool TirelDashboardState::longWindow() const { return TirelLongHistory::isLongWindow(historyMinutes_); }

void TirelDashboardState::loadLongWindow() {
    TirelLongHistory* history = model_.longHistory();
    // Nothing is loaded while hidden, so setShown has to set shown_ before it calls this.
    if (!history || !longWindow() || !shown_) return;
    history->load(historyMinutes_, window().end);
}

void TirelDashboardState::sampled() {
    if (!shown_) {
        stale_ = true;
        return;
    }
    emit changed();
}

void TirelDashboardState::setShown(bool shown) {
    if (shown == shown_) return;
    shown_ = shown;
    if (shown_) loadLongWindow();
    if (shown_ && stale_) {
        stale_ = false;
        emit changed();
    }
}

const std::optional<TirelSnapshot>& TirelDashboardState::snapshot() const { return model_.snapshot(); }

void TirelDashboardState::setHistoryMinutes(int minutes) {
    const TirelLongHistory* history = model_.longHistory();
    const bool stored = history && history->enabled() && TirelLongHistory::isLongWindow(minutes);
    // The short lengths are accepted at once; a long one needs a history that exists and is
    // enabled. Anything else leaves the current length in place.
    if (minutes != 2 && minutes != 5 && minutes != 15 && !stored) return;
    if (minutes == historyMinutes_) return;
    historyMinutes_ = minutes;
    // The signal below goes out even while hidden and covers earlier missed samples, so showing
    // the dashboard need not repeat it.
    stale_ = false;
    loadLongWindow();
    emit changed();
}

void TirelDashboardState::setSortBy(const QString& key) {
    if (key == sortBy_) return;
    sortBy_ = key;
    emit sortByChanged();
}

QString TirelDashboardState::clockZones() const { return settings_.stringValue(clockZonesKey).value_or(QString()); }

QDateTime TirelDashboardState::now() const { return now_ ? now_() : QDateTime::currentDateTimeUtc(); }

TirelHistoryWindow TirelDashboardState::window() const {
    // Without a long history, a long length still gets a window, built from the model's own
    // samples.
    if (const TirelLongHistory* history = model_.longHistory(); history && longWindow())
        return TirelHistorySeries::window(history->samples(historyMinutes_), model_.snapshot(), historyMinutes_, now());
    return TirelHistorySeries::window(model_.history(), model_.snapshot(), historyMinutes_, now());
}

// One shot re-armed at each boundary: a repeating 60 s timer would drift off the minute.
void TirelDashboardState::armMinuteTimer() {
    // The extra 20 ms put the tick just past the boundary: 45,250 ms into a minute, the timer
    // waits 14,770 ms.
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    minute_.start(static_cast<int>(60'000 - ms % 60'000 + 20));
}

// Defined here because destroying the unique_ptr needs the complete TirelProcessActions, which the
// header merely declares.
TirelDashboardState::~TirelDashboardState() = default;

TirelProcessActions& TirelDashboardState::processActions() {
    if (!processActions_) processActions_ = std::make_unique<TirelProcessActions>(ProcessControl::createDefault());
    return *processActions_;
}

void TirelDashboardState::setProcessControl(std::shared_ptr<ProcessControl> control) {
    // An existing object gets the new control and is not replaced, so references handed out by
    // processActions() stay valid.
    if (processActions_) processActions_->setControl(std::move(control));
    else processActions_ = std::make_unique<TirelProcessActions>(std::move(control));
}

} // namespace quarno
