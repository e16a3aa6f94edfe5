#pragma once

// moc cannot read the standard library's concepts that the sample records pull in.
#ifndef Q_MOC_RUN
#include "QuarnoTirel/Shell/TirelSampler.h"
#include "QuarnoTirelCore/TirelHistory.h"
#include "QuarnoTirelCore/TirelSnapshot.h"
#endif

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace quarno {

class SettingsStore;
class TirelHotCorners;
class TirelLongHistory;

// The app state every view reads: the latest snapshot, the history, the pin and the
// shortcut error. It runs the sampling loop: sample, publish, append, tell the shell,
// then wait a period that depends on whether the dashboard or the overlay is on screen.
// Main thread only.
class TirelModel : public QObject {
    Q_OBJECT
public:
    static constexpr double hiddenPeriod = 5;
    static constexpr double shortestPeriod = 1;

    // `hotCorners` may be null in tests that do not need it.
    TirelModel(std::unique_ptr<TirelSampler> sampler, std::unique_ptr<TirelLoopSleep> sleep, SettingsStore& settings,
               std::unique_ptr<TirelHotCorners> hotCorners, QObject* parent = nullptr);
    ~TirelModel() override;

    const std::optional<TirelSnapshot>& snapshot() const { return snapshot_; }
    const TirelHistory& history() const { return history_; }
    const std::optional<QString>& shortcutError() const { return shortcutError_; }
    // What the user should know about the shortcut that is no error: where it works.
    const std::optional<QString>& shortcutNote() const { return shortcutNote_; }
    bool pinned() const { return pinned_; }

    void setShortcutError(std::optional<QString> error);
    void setShortcutNote(std::optional<QString> note);
    void setPinned(bool pinned);

    // Plain flags and callback: changing them notifies nobody and does not wake the loop.
    bool dashboardVisible = false;
    bool overlayVisible = false;
    std::function<void()> didSample;

    TirelHotCorners* hotCorners() const { return hotCorners_.get(); }
    // The history kept on this computer, which records every published sample; may be none.
    TirelLongHistory* longHistory() const { return longHistory_; }
    void setLongHistory(TirelLongHistory* history) { longHistory_ = history; }

    // Starts the loop once; the first sample is requested on the next event-loop turn.
    void start();
    // Ends the loop: a sample in flight is dropped on arrival and the wait stops.
    void cancel();
    bool isRunning() const { return running_; }
    // Drops the collector's baselines: the next sample has no rates. Touches nothing else.
    void reset();

    // The wait after a sample: the "tirelInterval" setting (at least a second) while a
    // view of the data is visible, else five seconds.
    static double period(bool viewVisible, std::optional<double> interval);

signals:
    void snapshotChanged();
    void historyChanged();
    void shortcutErrorChanged();
    void shortcutNoteChanged();
    void pinnedChanged(bool pinned);

private:
    void round(std::uint64_t generation);
    void publish(std::uint64_t generation, TirelSnapshot sample);

    std::unique_ptr<TirelSampler> sampler_;
    std::unique_ptr<TirelLoopSleep> sleep_;
    SettingsStore& settings_;
    std::unique_ptr<TirelHotCorners> hotCorners_;
    TirelLongHistory* longHistory_ = nullptr;
    std::optional<TirelSnapshot> snapshot_;
    TirelHistory history_;
    std::optional<QString> shortcutError_;
    std::optional<QString> shortcutNote_;
    bool pinned_ = false;
    bool running_ = false;
    std::uint64_t generation_ = 0;
};

} // namespace quarno
