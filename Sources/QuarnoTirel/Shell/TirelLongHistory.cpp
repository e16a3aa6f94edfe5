/*
 * Sits between the settings, a recorder that writes snapshots to a file and a reader that loads
 * stretches of it back. Snapshots go straight to the recorder while history is on. A load asks the
 * reader for rows, keeps the result per window length and announces it with a signal, so callers
 * fetch it afterwards instead of waiting. Answers from the recorder, the reader and the export
 * task return through onMain, which keeps the member state on the main thread and drops answers
 * that arrive after the object is gone.
 */
#include "QuarnoTirel/Shell/TirelLongHistory.h"

#include "QuarnoFoundation/BackgroundPool.h"
#include "QuarnoPlatform/MainThread.h"
#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoTirelStore/TirelHistoryDatabase.h"
#include "QuarnoTirelStore/TirelHistoryExport.h"
#include "QuarnoTirelStore/TirelHistoryReader.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <locale>

namespace quarno {

namespace {

// Posts `task` to the main thread, where it runs only while `target` lives.
template <typename Task>
void onMain(QPointer<QObject> target, Task task) {
    MainThread::post([target, task = std::move(task)]() mutable {
        // The check runs on the main thread, just before the task, so tasks may use a captured
        // this without a test of their own.
        if (target) task();
    });
}

// Clamps while the value is still a double, because casting a huge number to int first would be
// undefined. With limits 1 and 31, 6.6 gives 7 and 1e12 gives 31; a missing, NaN or infinite value
// gives the fallback.
int days(const SettingsStore& store, const QString& key, int fallback, int lowest, int highest) {
    const auto value = store.numberValue(key);
    if (!value || !std::isfinite(*value)) return fallback;
    return static_cast<int>(std::clamp(std::round(*value), static_cast<double>(lowest), static_cast<double>(highest)));
}

} // namespace

TirelLongHistory::TirelLongHistory(std::string path, SettingsStore& settings, const Clock& clock, QObject* parent)
    : QObject(parent), path_(std::move(path)), store_(settings), reader_(std::make_unique<TirelHistoryReader>(path_)),
      recorder_(std::make_unique<TirelHistoryRecorder>(path_, clock)) {
    store_.registerDefaults({{enabledKey, true}, {minuteDaysKey, 7}, {quarterDaysKey, 90}});
    QPointer<QObject> self(this);
    recorder_->stateChanged = [self, this](TirelRecorderState state) {
        onMain(self, [this, state] {
            if (state_ == state) return;
            state_ = state;
            emit stateChanged();
        });
    };
    recorder_->rowWritten = [self, this](std::int64_t) { onMain(self, [this] { emit rowWritten(); }); };
    // Runs after both callbacks are set, so a state change caused by this first configure is
    // reported.
    readSettings();
    connect(&store_, &SettingsStore::changed, this, [this](const QString& key) {
        if (key == enabledKey || key == minuteDaysKey || key == quarterDaysKey) readSettings();
    });
}

// The recorder goes first: it writes the minute gathered so far before the app ends.
TirelLongHistory::~TirelLongHistory() {
    recorder_.reset();
    reader_.reset();
}

bool TirelLongHistory::isLongWindow(int minutes) {
    return std::find(std::begin(longWindows), std::end(longWindows), minutes) != std::end(longWindows);
}

void TirelLongHistory::readSettings() {
    TirelRecorderSettings next;
    next.enabled = store_.boolValue(enabledKey).value_or(true);
    next.minuteDays = days(store_, minuteDaysKey, 7, 1, 31);
    // Quarter rows are kept at least as long as minute rows: 31 minute days with 7 quarter days
    // gives 31 for both.
    next.quarterDays = std::max(days(store_, quarterDaysKey, 90, 7, 366), next.minuteDays);
    // Equal settings are still passed on while the state is off, which lets the constructor's call
    // reach the recorder even when the store holds the defaults.
    if (next == settings_ && state_ != TirelRecorderState::off) return;
    settings_ = next;
    recorder_->configure(settings_);
    if (!settings_.enabled) samples_.clear();
    emit settingsChanged();
}

std::uint64_t TirelLongHistory::fileSize() const { return TirelHistoryDatabase::fileSize(path_); }

void TirelLongHistory::record(const TirelSnapshot& snapshot) {
    if (settings_.enabled) recorder_->record(snapshot);
}

// The shared pointer lets a caller keep its set while a later load replaces the entry in the map.
std::shared_ptr<const std::vector<TirelSnapshot>> TirelLongHistory::samples(int minutes) const {
    const auto found = samples_.find(minutes);
    return found == samples_.end() ? nullptr : found->second;
}

void TirelLongHistory::load(int minutes, const QDateTime& end) {
    if (!settings_.enabled || !isLongWindow(minutes) || loading_[minutes]) return;
    loading_[minutes] = true;
    // Both bounds move by the same second, so the span stays exact: an end at 10000 with 60
    // minutes asks for 6401 to 10001.
    const std::int64_t to = end.toSecsSinceEpoch() + 1;
    const std::int64_t from = to - std::int64_t{minutes} * 60;
    QPointer<QObject> self(this);
    reader_->samples(from, to, chartRows,
                     [self, this, minutes](std::shared_ptr<const std::vector<TirelSnapshot>> rows) {
                         onMain(self, [this, minutes, rows = std::move(rows)] {
                             // Lowered before the enabled test; otherwise a load that finishes
                             // while history is off would block this window for good.
                             loading_[minutes] = false;
                             if (!settings_.enabled) return;
                             samples_[minutes] = rows;
                             emit loaded(minutes);
                         });
                     });
}

void TirelLongHistory::row(const QDateTime& at, std::function<void(std::optional<TirelHistoryRow>)> done) {
    QPointer<QObject> self(this);
    reader_->row(at.toSecsSinceEpoch(), [self, done = std::move(done)](std::optional<TirelHistoryRow> row) {
        // Here done must hold a callable, while clear and exportCSV accept an empty one.
        onMain(self, [done, row = std::move(row)] { done(row); });
    });
}

void TirelLongHistory::clear(std::function<void(bool)> done) {
    QPointer<QObject> self(this);
    recorder_->clear([self, this, done = std::move(done)](bool cleared) {
        onMain(self, [this, done, cleared] {
            samples_.clear();
            // With the cache empty, samples returns null, so this makes listeners drop the charts
            // they still show.
            for (const int minutes : longWindows) emit loaded(minutes);
            if (done) done(cleared);
        });
    });
}

void TirelLongHistory::exportCSV(const QString& file, const QDateTime& from, const QDateTime& to,
                                 std::function<void(bool)> done) {
    QPointer<QObject> self(this);
    // The task takes copies of the path, file name and bounds, since it may still run after this
    // object is destroyed.
    BackgroundPool::shared().post([self, path = path_, target = file.toStdString(), from = from.toSecsSinceEpoch(),
                                   to = to.toSecsSinceEpoch(), done = std::move(done)] {
        std::vector<TirelHistoryRow> rows;
        if (auto database = TirelHistoryDatabase::openForReading(path)) rows = database->rows(from, to);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        // The classic locale keeps a point as the decimal mark and adds no digit grouping, which
        // would break the columns.
        out.imbue(std::locale::classic());
        TirelHistoryExport::writeCSV(out, rows);
        // Closing flushes the last buffer, so a full disk shows up in the stream state read next.
        // A failed open ends as false too.
        out.close();
        const bool written = static_cast<bool>(out);
        onMain(self, [done, written] {
            if (done) done(written);
        });
    });
}

} // namespace quarno
