#pragma once

#include "QuarnoFoundation/Clock.h"
#include "QuarnoFoundation/SerialExecutor.h"
#include "QuarnoTirelCore/TirelSnapshot.h"
#include "QuarnoTirelStore/TirelHistoryDatabase.h"
#include "QuarnoTirelStore/TirelMinuteAggregator.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quarno {

// What recording is doing, for the settings row.
enum class TirelRecorderState {
    off,
    recording,
    diskFull,    // paused until a write succeeds again
    notWritable, // paused until a write succeeds again
};

struct TirelRecorderSettings {
    bool enabled = true;
    int minuteDays = 7;   // one-minute rows kept this long, then folded
    int quarterDays = 90; // fifteen-minute rows kept this long, then dropped

    friend bool operator==(const TirelRecorderSettings&, const TirelRecorderSettings&) = default;
};

// The writer of the history file: gathers the snapshots it is given into minute rows and
// writes each closed minute in one transaction, folds and drops old rows, and pauses
// while the disk is full or the file cannot be written, keeping the rows it could not
// write (up to three hours) until a later write succeeds. All of its work, the file's
// opening included, runs on its own thread; the callbacks run there too.
class TirelHistoryRecorder {
public:
    static constexpr std::size_t pendingLimit = 180;

    // `path`: the history file; `clock` must outlive the recorder.
    TirelHistoryRecorder(std::string path, const Clock& clock = Clock::system());
    // Writes the minute gathered so far, then stops.
    ~TirelHistoryRecorder();
    TirelHistoryRecorder(const TirelHistoryRecorder&) = delete;
    TirelHistoryRecorder& operator=(const TirelHistoryRecorder&) = delete;

    std::function<void(TirelRecorderState)> stateChanged;
    // A minute row reached the file.
    std::function<void(std::int64_t start)> rowWritten;

    // Set the callbacks before the first call of these.
    void configure(const TirelRecorderSettings& settings);
    // Takes the snapshot's readings; the boot clock is read now.
    void record(const TirelSnapshot& snapshot);
    // Empties the file; `done` gets whether that worked.
    void clear(std::function<void(bool)> done);
    // Writes the minute gathered so far and waits until the work queued before is done.
    void flush();

    const std::string& path() const { return path_; }

private:
    void gather(const TirelSnapshot& snapshot, double boot);
    void enqueue(std::optional<TirelHistoryRow> row);
    void writePending();
    void maintain(std::int64_t now);
    bool ensureOpen();
    void report(TirelRecorderState state);
    TirelRecorderState stateOf(TirelHistoryFault fault) const;

    std::string path_;
    const Clock& clock_;
    std::int64_t session_;
    TirelRecorderSettings settings_;
    TirelMinuteAggregator aggregator_;
    std::unique_ptr<TirelHistoryDatabase> database_;
    std::deque<TirelHistoryRow> pending_;
    std::optional<std::int64_t> maintainedAt_;
    std::optional<TirelRecorderState> reported_;
    SerialExecutor executor_; // last: stops before the state above goes
};

} // namespace quarno
