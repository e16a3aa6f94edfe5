#pragma once

#include "QuarnoFoundation/SerialExecutor.h"
#include "QuarnoTirelCore/TirelSnapshot.h"
#include "QuarnoTirelStore/TirelHistoryDatabase.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quarno {

// Reads the history file on its own thread with its own connection, so neither the
// writer nor the caller ever waits on it. It never creates or repairs the file: without
// a readable one every answer is empty. Callbacks run on the reader's thread.
class TirelHistoryReader {
public:
    explicit TirelHistoryReader(std::string path);
    ~TirelHistoryReader();
    TirelHistoryReader(const TirelHistoryReader&) = delete;
    TirelHistoryReader& operator=(const TirelHistoryReader&) = delete;

    // The stretch [from, to) as chart samples (see TirelHistoryRows::snapshots), thinned
    // to about `limit` rows.
    void samples(std::int64_t from, std::int64_t to, std::size_t limit,
                 std::function<void(std::shared_ptr<const std::vector<TirelSnapshot>>)> done);
    // The row that covers `at`, with its top processes.
    void row(std::int64_t at, std::function<void(std::optional<TirelHistoryRow>)> done);
    // The rows of [from, to) as they are stored.
    std::vector<TirelHistoryRow> rowsNow(std::int64_t from, std::int64_t to);

private:
    TirelHistoryDatabase* database();

    std::string path_;
    std::unique_ptr<TirelHistoryDatabase> database_;
    SerialExecutor executor_; // last: stops before the connection goes
};

namespace TirelHistoryRows {

// Chart samples for stored rows, oldest first: one per row, dated at its start, and an
// empty sample after every row the next one does not continue, so each chart breaks its
// line there. The readings are the rows' averages.
std::vector<TirelSnapshot> snapshots(const std::vector<TirelHistoryRow>& rows);

} // namespace TirelHistoryRows

} // namespace quarno
