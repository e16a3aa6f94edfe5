#pragma once

#include "QuarnoTirelStore/TirelHistoryRow.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace quarno {

// Why the history file could not take a write.
enum class TirelHistoryFault {
    none,
    diskFull,
    notWritable, // a read-only folder or file system, missing permissions, an I/O error
    unreadable,  // damaged while in use: the next opening moves it aside
};

// The history file: one SQLite database in WAL mode with a schema version. One connection
// belongs to one thread at a time. The writer's opening repairs what it can: a file that
// is not a database, is damaged or comes from a newer version is moved aside and a new
// one starts; a reader's opening never creates or changes anything.
class TirelHistoryDatabase {
public:
    static constexpr int schemaVersion = 1;

    struct Opening {
        std::unique_ptr<TirelHistoryDatabase> database; // null when the file cannot be written
        TirelHistoryFault fault = TirelHistoryFault::none;
        std::optional<std::string> movedAside; // where an unreadable file went
    };

    // Creates the folder and the file as needed; `now` names a file moved aside.
    static Opening openForWriting(const std::string& path, std::chrono::system_clock::time_point now);
    // Null when there is no readable history file of a version this build knows.
    static std::unique_ptr<TirelHistoryDatabase> openForReading(const std::string& path);

    ~TirelHistoryDatabase();
    TirelHistoryDatabase(const TirelHistoryDatabase&) = delete;
    TirelHistoryDatabase& operator=(const TirelHistoryDatabase&) = delete;

    // One transaction. A row whose key is already stored is left as it is, so a clock set
    // back never overwrites what was recorded.
    TirelHistoryFault write(const TirelHistoryRow& row);
    // Several rows in one transaction: all of them or none.
    TirelHistoryFault write(const std::vector<TirelHistoryRow>& rows);
    // Folds the minutes before `before` (rounded down to a quarter hour) into quarter rows.
    TirelHistoryFault fold(std::int64_t before);
    // Drops minute rows that start before `minutesBefore` and quarter rows before `quartersBefore`.
    TirelHistoryFault prune(std::int64_t minutesBefore, std::int64_t quartersBefore);
    TirelHistoryFault clear();

    // The rows that cover [from, to), oldest first: minutes where they exist, quarters
    // before the first minute. Without the top processes.
    std::vector<TirelHistoryRow> rows(std::int64_t from, std::int64_t to);
    // The row that covers `at`, with its top processes.
    std::optional<TirelHistoryRow> row(std::int64_t at);

    // The database with its write-ahead log, in bytes.
    static std::uint64_t fileSize(const std::string& path);

private:
    TirelHistoryDatabase(sqlite3* handle, std::string path);

    TirelHistoryFault execute(const char* sql);
    TirelHistoryFault insert(const TirelHistoryRow& row, bool replace);
    std::vector<TirelHistoryRow> load(std::int32_t span, std::int64_t from, std::int64_t to, bool withTop);

    sqlite3* handle_;
    std::string path_;
};

} // namespace quarno
