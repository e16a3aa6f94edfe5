/*
 * Runs a sampling loop in which each round arms the next: round asks the sampler, publish stores
 * and announces the result, and the sleep calls round again. Starting and cancelling both raise a
 * generation number that every step carries along, so a callback left from an earlier run ends
 * without effect.
 */
#include "QuarnoTirel/Shell/TirelModel.h"

#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoTirel/Shell/TirelHotCorners.h"
#include "QuarnoTirel/Shell/TirelLongHistory.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace quarno {

TirelModel::TirelModel(std::unique_ptr<TirelSampler> sampler, std::unique_ptr<TirelLoopSleep> sleep,
                       SettingsStore& settings, std::unique_ptr<TirelHotCorners> hotCorners, QObject* parent)
    : QObject(parent), sampler_(std::move(sampler)), sleep_(std::move(sleep)), settings_(settings),
      hotCorners_(std::move(hotCorners)) {}

TirelModel::~TirelModel() { cancel(); }

void TirelModel::setShortcutError(std::optional<QString> error) {
    if (shortcutError_ == error) return;
    shortcutError_ = std::move(error);
    emit shortcutErrorChanged();
}

void TirelModel::setShortcutNote(std::optional<QString> note) {
    if (shortcutNote_ == note) return;
    shortcutNote_ = std::move(note);
    emit shortcutNoteChanged();
}

void TirelModel::setPinned(bool pinned) {
    if (pinned_ == pinned) return;
    pinned_ = pinned;
    emit pinnedChanged(pinned_);
}

void TirelModel::start() {
    if (running_) return;
    running_ = true;
    const auto generation = ++generation_;
    QTimer::singleShot(0, this, [this, generation] { round(generation); });
}

void TirelModel::cancel() {
    if (!running_) return;
    running_ = false;
    // After start gives 1, cancel 2 and a new start 3, a sample requested under 1 is dropped
    // although the loop is running again.
    ++generation_;
    sleep_->cancel();
}

void TirelModel::reset() { sampler_->reset(); }

double TirelModel::period(bool viewVisible, std::optional<double> interval) {
    if (!viewVisible) return hiddenPeriod;
    const double value = interval.value_or(0);
    // std::max would hand a NaN back, as comparisons with it are false. A missing setting counts
    // as 0 and gives 1 second.
    if (std::isnan(value)) return shortestPeriod;
    return std::max(value, shortestPeriod);
}

void TirelModel::round(std::uint64_t generation) {
    if (!running_ || generation != generation_) return;
    sampler_->sample(this, [this, generation](TirelSnapshot sample) { publish(generation, std::move(sample)); });
}

void TirelModel::publish(std::uint64_t generation, TirelSnapshot sample) {
    if (!running_ || generation != generation_) return;
    // Copied here because the sample is moved away below; history and snapshot are both updated
    // before either signal goes out.
    history_.append(sample);
    if (longHistory_) longHistory_->record(sample);
    snapshot_ = std::move(sample);
    emit snapshotChanged();
    emit historyChanged();
    if (didSample) {
        QPointer<TirelModel> self(this);
        didSample();
        // The callback may have deleted, cancelled or restarted the model, so no member is touched
        // before self is tested, and a restarted loop gets no second wait.
        if (!self || !running_ || generation != generation_) return;
    }
    // Read after didSample, so visibility flags it changes already count for this wait.
    const double seconds =
        period(dashboardVisible || overlayVisible, settings_.numberValue(QStringLiteral("tirelInterval")));
    sleep_->start(seconds, [this, generation] { round(generation); });
}

} // namespace quarno
