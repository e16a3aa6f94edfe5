/*
 * Turns a stream of snapshots into minute rows and stores them, with settings, gathering, writing
 * and upkeep all run as tasks on one serial executor, which is why the shared members need no
 * lock. A closed minute goes into a pending queue, the whole queue is written at once, and a
 * successful write may trigger folding and pruning. A fault drops the connection and reports a
 * state, and the next closed minute tries again with the rows still queued.
 */
#include "QuarnoTirelStore/TirelHistoryRecorder.h"

#include <random>

namespace quarno {

namespace {

constexpr std::int64_t maintenanceInterval = 15 * 60;

std::int64_t newSession() {
    std::random_device source;
    // Shifting by 31 keeps the value below 2^63, so the conversion to a signed number cannot turn
    // negative.
    const auto high = static_cast<std::uint64_t>(source()) << 31;
    return static_cast<std::int64_t>(high ^ static_cast<std::uint64_t>(source()));
}

std::int64_t secondsOf(std::chrono::system_clock::time_point date) {
    // Flooring rounds towards the past, before 1970 too, where a plain cast would round towards
    // zero.
    return std::chrono::floor<std::chrono::seconds>(date.time_since_epoch()).count();
}

} // namespace

TirelHistoryRecorder::TirelHistoryRecorder(std::string path, const Clock& clock)
    : path_(std::move(path)), clock_(clock), session_(newSession()), aggregator_(session_) {}

TirelHistoryRecorder::~TirelHistoryRecorder() { flush(); }

void TirelHistoryRecorder::configure(const TirelRecorderSettings& settings) {
    executor_.post([this, settings] {
        const bool wasEnabled = settings_.enabled;
        settings_ = settings;
        // Forgetting the last upkeep lets changed retention days take effect with the next
        // successful write.
        maintainedAt_.reset();
        if (!settings_.enabled) {
            // Switching off discards the unfinished minute and the queued rows; they are not
            // written first.
            aggregator_ = TirelMinuteAggregator(session_);
            pending_.clear();
            database_.reset();
            report(TirelRecorderState::off);
        } else if (!wasEnabled || !reported_) {
            // Recording is enabled by default, so the first call gets here through the missing
            // report. A failed ensureOpen has already reported its state, so reported_ holds a
            // value and repeating it changes nothing.
            report(ensureOpen() ? TirelRecorderState::recording : *reported_);
        }
    });
}

void TirelHistoryRecorder::record(const TirelSnapshot& snapshot) {
    // Read on the caller's thread, so that time spent in the queue does not look like a pause
    // between samples.
    const double boot = clock_.uptime();
    // Only what the rows keep crosses threads.
    auto copy = std::make_shared<TirelSnapshot>();
    copy->date = snapshot.date;
    copy->cpu = snapshot.cpu;
    copy->cpuUser = snapshot.cpuUser;
    copy->cpuSystem = snapshot.cpuSystem;
    copy->memoryUsed = snapshot.memoryUsed;
    copy->memoryTotal = snapshot.memoryTotal;
    copy->pressure = snapshot.pressure;
    copy->swapUsed = snapshot.swapUsed;
    copy->receiveRate = snapshot.receiveRate;
    copy->sendRate = snapshot.sendRate;
    copy->diskIO = snapshot.diskIO;
    copy->battery = snapshot.battery;
    copy->thermalState = snapshot.thermalState;
    copy->diskAvailable = snapshot.diskAvailable;
    copy->powerSource = snapshot.powerSource;
    copy->gpus = snapshot.gpus;
    copy->processes = snapshot.processes;
    copy->processNetwork = snapshot.processNetwork;
    executor_.post([this, copy, boot] { gather(*copy, boot); });
}

void TirelHistoryRecorder::gather(const TirelSnapshot& snapshot, double boot) {
    if (!settings_.enabled) return;
    enqueue(aggregator_.add(snapshot, boot));
}

void TirelHistoryRecorder::enqueue(std::optional<TirelHistoryRow> row) {
    if (!row) return;
    // Beyond 180 rows, three hours of minutes, the oldest are dropped first.
    pending_.push_back(std::move(*row));
    while (pending_.size() > pendingLimit) pending_.pop_front();
    writePending();
}

void TirelHistoryRecorder::writePending() {
    if (pending_.empty()) return;
    if (!ensureOpen()) return;
    // After a pause every minute kept meanwhile goes in the same transaction.
    const std::vector<TirelHistoryRow> rows(pending_.begin(), pending_.end());
    // The rows were copied, so pending_ is still complete when the write fails.
    if (const auto fault = database_->write(rows); fault != TirelHistoryFault::none) {
        database_.reset(); // opened afresh, and checked, at the next attempt
        report(stateOf(fault));
        return;
    }
    pending_.clear();
    if (rowWritten)
        for (const auto& row : rows) rowWritten(row.start);
    report(TirelRecorderState::recording);
    // Upkeep needs the open connection that the write has just used.
    maintain(secondsOf(clock_.now()));
}

void TirelHistoryRecorder::maintain(std::int64_t now) {
    // If the wall clock was set back, now lies before the last upkeep; running at once avoids
    // waiting until the clock catches up.
    if (maintainedAt_ && now >= *maintainedAt_ && now - *maintainedAt_ < maintenanceInterval) return;
    // Noted before the work, so a failed attempt also waits out the interval.
    maintainedAt_ = now;
    const std::int64_t minutesBefore = now - std::int64_t{settings_.minuteDays} * 86'400;
    const std::int64_t quartersBefore = now - std::int64_t{settings_.quarterDays} * 86'400;
    auto fault = database_->fold(minutesBefore);
    // Pruning is skipped when folding failed, so this pass prunes nothing that it could not fold.
    if (fault == TirelHistoryFault::none) fault = database_->prune(minutesBefore, quartersBefore);
    if (fault != TirelHistoryFault::none) {
        database_.reset();
        report(stateOf(fault));
    }
}

bool TirelHistoryRecorder::ensureOpen() {
    if (database_) return true;
    auto opening = TirelHistoryDatabase::openForWriting(path_, clock_.now());
    if (!opening.database) {
        report(stateOf(opening.fault));
        return false;
    }
    database_ = std::move(opening.database);
    return true;
}

TirelRecorderState TirelHistoryRecorder::stateOf(TirelHistoryFault fault) const {
    return fault == TirelHistoryFault::diskFull ? TirelRecorderState::diskFull : TirelRecorderState::notWritable;
}

void TirelHistoryRecorder::report(TirelRecorderState state) {
    // Each successful write reports recording again; only a change reaches the callback.
    if (reported_ == state) return;
    reported_ = state;
    if (stateChanged) stateChanged(state);
}

void TirelHistoryRecorder::clear(std::function<void(bool)> done) {
    executor_.post([this, done = std::move(done)] {
        // The session number stays the same, but the unfinished minute and the queued rows go
        // along with the stored ones.
        aggregator_ = TirelMinuteAggregator(session_);
        pending_.clear();
        bool cleared = false;
        if (ensureOpen()) {
            const auto fault = database_->clear();
            cleared = fault == TirelHistoryFault::none;
            if (!cleared) {
                database_.reset();
                report(stateOf(fault));
            }
        }
        if (done) done(cleared);
    });
}

void TirelHistoryRecorder::flush() {
    executor_
        .submit([this] {
            // Closes the minute early, so a later sample from the same minute opens a second row
            // with the same start.
            if (settings_.enabled) enqueue(aggregator_.finish());
        })
        .wait();
}

} // namespace quarno
