/*
 * Stores rows of system readings in an SQLite file and reads them back by time. Each row has a
 * span and a start, and these two values tie its entry in the readings table to its lines in the
 * devices and processes tables. An opening passes through the checks in prepare before a database
 * object exists; after that, writes go through insert inside a transaction and reads go through
 * load. Minute rows are later merged into quarter rows by fold and dropped by age in prune. SQLite
 * result codes are turned into a TirelHistoryFault on the way out, and a failed transaction is
 * rolled back before its fault is returned.
 */
#include "QuarnoTirelStore/TirelHistoryDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <system_error>

namespace quarno {

namespace {

// A limit in bytes for the power source and process names, applied both when storing and when
// loading, so a long text already in the file cannot get through either.
constexpr std::size_t longestName = 64;

// Each step takes the schema from the version at its index to the next one.
constexpr const char* migrations[] = {
    "CREATE TABLE readings(span INTEGER NOT NULL, start INTEGER NOT NULL, session INTEGER NOT NULL,"
    " session_last INTEGER NOT NULL, boot_first REAL NOT NULL, boot_last REAL NOT NULL, samples INTEGER NOT NULL,"
    " memory_total INTEGER NOT NULL, power_source TEXT NOT NULL,"
    " cpu_avg REAL, cpu_max REAL, cpu_user_avg REAL, cpu_user_max REAL, cpu_system_avg REAL, cpu_system_max REAL,"
    " memory_used_avg REAL, memory_used_max REAL, memory_pressure_avg REAL, memory_pressure_max REAL,"
    " swap_used_avg REAL, swap_used_max REAL, receive_rate_avg REAL, receive_rate_max REAL,"
    " send_rate_avg REAL, send_rate_max REAL, disk_read_avg REAL, disk_read_max REAL,"
    " disk_write_avg REAL, disk_write_max REAL, battery_charge_avg REAL, battery_charge_max REAL,"
    " thermal_state_avg REAL, thermal_state_max REAL, root_available_avg REAL, root_available_max REAL,"
    " PRIMARY KEY(span, start)) WITHOUT ROWID;"
    "CREATE TABLE devices(span INTEGER NOT NULL, start INTEGER NOT NULL, kind INTEGER NOT NULL,"
    " device INTEGER NOT NULL, a_avg REAL, a_max REAL, b_avg REAL, b_max REAL,"
    " PRIMARY KEY(span, start, kind, device)) WITHOUT ROWID;"
    "CREATE TABLE processes(span INTEGER NOT NULL, start INTEGER NOT NULL, kind INTEGER NOT NULL,"
    " rank INTEGER NOT NULL, pid INTEGER NOT NULL, started INTEGER NOT NULL, name TEXT NOT NULL, figure REAL NOT NULL,"
    " PRIMARY KEY(span, start, kind, rank)) WITHOUT ROWID;",
};
// Adding a step without raising schemaVersion, or the reverse, stops the build. A file that
// already carries a version skips the steps below it, so a schema change belongs in a new entry;
// editing an old one would reach new files alone.
static_assert(std::size(migrations) == TirelHistoryDatabase::schemaVersion);

// These values are stored in the kind column of devices, so changing one would detach the rows
// already in a file.
constexpr int gpuKind = 0;
constexpr int diskKind = 1;

// The low byte of an extended SQLite code is its primary code, so detailed variants fall into the
// same case: SQLITE_IOERR_WRITE is 778, and 778 & 0xff gives 10, SQLITE_IOERR, which ends as
// notWritable. A busy database lands there too.
TirelHistoryFault faultOf(int code) {
    switch (code & 0xff) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
        return TirelHistoryFault::none;
    case SQLITE_FULL:
        return TirelHistoryFault::diskFull;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return TirelHistoryFault::unreadable;
    default:
        return TirelHistoryFault::notWritable;
    }
}

// One prepared statement, finalised on every way out.
class Statement {
public:
    // A failed prepare is kept in status_ instead of being thrown. Binding can go on regardless,
    // because step returns that status before it touches the statement.
    Statement(sqlite3* handle, const std::string& sql) {
        status_ = sqlite3_prepare_v2(handle, sql.c_str(), static_cast<int>(sql.size()), &statement_, nullptr);
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int status() const { return status_; }
    // Callers cast other integers to std::int64_t: a plain int converts equally well to this
    // overload and to the double one, and the call would not compile.
    void bind(int index, std::int64_t value) { sqlite3_bind_int64(statement_, index, value); }
    void bind(int index, double value) { sqlite3_bind_double(statement_, index, value); }
    // Absent, NaN and infinite values are all stored as NULL, which optionalReal turns back into
    // an absent value.
    void bind(int index, const std::optional<double>& value) {
        if (value && std::isfinite(*value)) sqlite3_bind_double(statement_, index, *value);
        else sqlite3_bind_null(statement_, index);
    }
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary such as the result of substr
    // may be passed.
    void bind(int index, const std::string& text) {
        sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    // SQLITE_ROW, SQLITE_DONE or an error.
    int step() {
        if (status_ != SQLITE_OK) return status_;
        const int result = sqlite3_step(statement_);
        // An error stays in status_, so later steps of this statement return it again without
        // running.
        if (result != SQLITE_ROW && result != SQLITE_DONE) status_ = result;
        return result;
    }
    // For statements whose rows are not needed. The reset lets the same statement be bound and run
    // again, as insert does for each device and process; bound values survive it, so each use must
    // bind all its parameters anew.
    int run() {
        const int result = step();
        sqlite3_reset(statement_);
        return result == SQLITE_DONE || result == SQLITE_ROW ? SQLITE_OK : result;
    }
    std::int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }
    double real(int column) const { return sqlite3_column_double(statement_, column); }
    std::optional<double> optionalReal(int column) const {
        if (sqlite3_column_type(statement_, column) == SQLITE_NULL) return std::nullopt;
        const double value = sqlite3_column_double(statement_, column);
        if (!std::isfinite(value)) return std::nullopt;
        return value;
    }
    std::string text(int column, std::size_t limit) const {
        // The text is fetched before its size because sqlite3_column_bytes then reports the length
        // of that same UTF-8 form. NULL gives an empty string.
        const auto* bytes = sqlite3_column_text(statement_, column);
        if (!bytes) return {};
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement_, column));
        return std::string(reinterpret_cast<const char*>(bytes), std::min(size, limit));
    }

private:
    sqlite3_stmt* statement_ = nullptr;
    int status_ = SQLITE_OK;
};

// Lists two columns for each metric in index order, with a leading comma so it can follow the
// fixed columns. Insert binds and load reads in this order, so 0 is followed by its maximum, then
// by metric 1.
std::string readingColumns() {
    std::string columns;
    for (std::size_t index = 0; index < tirelMetricCount; ++index) {
        const auto stem = std::string(tirelMetricStem(static_cast<TirelMetric>(index)));
        columns += ", " + stem + "_avg, " + stem + "_max";
    }
    return columns;
}

// Both texts are built once and differ in their first words alone. The nine fixed placeholders are
// followed by two for each metric, matching the columns from readingColumns; a new fixed column
// needs another placeholder here and another bind in insert.
const std::string& insertReadingSql(bool replace) {
    static const std::string insertSql = [] {
        std::string sql =
            "INSERT OR IGNORE INTO readings(span, start, session, session_last, boot_first, boot_last,"
            " samples, memory_total, power_source" +
            readingColumns() + ") VALUES(?,?,?,?,?,?,?,?,?";
        for (std::size_t index = 0; index < tirelMetricCount * 2; ++index) sql += ",?";
        return sql + ")";
    }();
    static const std::string replaceSql =
        "INSERT OR REPLACE" + insertSql.substr(std::string("INSERT OR IGNORE").size());
    return replace ? replaceSql : insertSql;
}

// UTC down to the second, without colons or spaces, as it becomes part of a file name.
std::string timestampOf(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

void moveAside(const std::string& path, const std::string& aside) {
    std::error_code ignored;
    std::filesystem::rename(path, aside, ignored);
    // The write-ahead log can hold committed pages that are not yet in the main file, so it
    // travels with it under the matching name. If it stayed behind, it would sit next to the new
    // database. The -shm file is just an index of the log that SQLite can rebuild.
    std::filesystem::rename(path + "-wal", aside + "-wal", ignored);
    std::filesystem::remove(path + "-shm", ignored);
    std::fprintf(stderr, "quarno: the history file %s could not be read; it was moved to %s and a new one started\n",
                 path.c_str(), aside.c_str());
}

int userVersion(sqlite3* handle, int& version) {
    Statement statement(handle, "PRAGMA user_version");
    const int result = statement.step();
    if (result != SQLITE_ROW) return statement.status();
    version = static_cast<int>(statement.integer(0));
    return SQLITE_OK;
}

// Whether the tables hold every column this version reads and writes: a file can claim
// the version and still lack them.
bool schemaPresent(sqlite3* handle) {
    // Preparing a query resolves its table and column names, so a missing one shows up as an error
    // without any row being read. Columns added to the schema must be listed here as well.
    const std::string queries[] = {
        "SELECT span, start, session, session_last, boot_first, boot_last, samples, memory_total, power_source" +
            readingColumns() + " FROM readings LIMIT 0",
        "SELECT span, start, kind, device, a_avg, a_max, b_avg, b_max FROM devices LIMIT 0",
        "SELECT span, start, kind, rank, pid, started, name, figure FROM processes LIMIT 0",
    };
    for (const std::string& query : queries)
        if (Statement(handle, query).status() != SQLITE_OK) return false;
    return true;
}

// True when the schema table has no entries, which is how prepare tells a new file from a database
// with version 0 that already holds something.
bool empty(sqlite3* handle) {
    Statement statement(handle, "SELECT count(*) FROM sqlite_master");
    return statement.step() == SQLITE_ROW && statement.integer(0) == 0;
}

// The argument 1 stops the check at the first problem. A sound database answers with the single
// word ok; a problem text cut to 8 bytes still differs from it.
bool intact(sqlite3* handle) {
    Statement statement(handle, "PRAGMA quick_check(1)");
    return statement.step() == SQLITE_ROW && statement.text(0, 8) == "ok";
}

// The outcome decides what happens to the file: openForWriting moves an unreadable one aside and
// tries again, but leaves it in place after failed.
enum class Preparation { ready, unreadable, failed };

// Settings of every connection, the schema for a new file, and the checks that tell an
// unreadable file apart from one that only cannot be written.
Preparation prepare(sqlite3* handle, bool writer, int& failure) {
    // Waits up to 5000 ms for another connection's lock before a call gives up as busy.
    sqlite3_busy_timeout(handle, 5000);
    int version = 0;
    failure = userVersion(handle, version);
    if (faultOf(failure) == TirelHistoryFault::unreadable) return Preparation::unreadable;
    if (failure != SQLITE_OK) return Preparation::failed;
    // A version above schemaVersion has a layout these queries do not know, so it is handled like
    // damage. A reader gets no object in that case and leaves the file alone.
    if (version > TirelHistoryDatabase::schemaVersion || version < 0) return Preparation::unreadable;
    if (!writer)
        return version == TirelHistoryDatabase::schemaVersion && schemaPresent(handle) ? Preparation::ready
                                                                                       : Preparation::failed;

    // Checked before anything is written, so a file moved aside keeps its bytes.
    if (version > 0 && !intact(handle)) return Preparation::unreadable;
    // The result here is unreadable while failure is still SQLITE_OK, so a caller cannot rely on
    // failure alone to learn the outcome.
    if (version == TirelHistoryDatabase::schemaVersion && !schemaPresent(handle)) return Preparation::unreadable;
    if (version == 0 && !empty(handle)) return Preparation::unreadable; // another program's database
    // This has to come before the first table is created, since SQLite cannot switch the setting
    // on later without a full VACUUM. The incremental_vacuum calls in prune and clear depend on
    // it.
    if (version == 0) failure = sqlite3_exec(handle, "PRAGMA auto_vacuum=INCREMENTAL", nullptr, nullptr, nullptr);
    // The journal mode is remembered by the file, but synchronous belongs to the connection and
    // has to be set on each opening.
    if (failure == SQLITE_OK)
        failure = sqlite3_exec(handle, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    // Each step runs in one transaction with its new version number, so an interruption leaves
    // either the old schema and number or the new pair. A new file starts at version 0, runs
    // migrations[0] and ends at 1.
    for (int step = version; failure == SQLITE_OK && step < TirelHistoryDatabase::schemaVersion; ++step) {
        const std::string sql = std::string("BEGIN IMMEDIATE;") + migrations[step] +
                                "PRAGMA user_version=" + std::to_string(step + 1) + ";COMMIT";
        failure = sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr);
        // sqlite3_exec stops at the first statement that fails and does not reach COMMIT, which
        // can leave the transaction open.
        if (failure != SQLITE_OK) sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    if (faultOf(failure) == TirelHistoryFault::unreadable) return Preparation::unreadable;
    return failure == SQLITE_OK ? Preparation::ready : Preparation::failed;
}

} // namespace

// Takes ownership of the connection, which the destructor closes.
TirelHistoryDatabase::TirelHistoryDatabase(sqlite3* handle, std::string path)
    : handle_(handle), path_(std::move(path)) {}

TirelHistoryDatabase::~TirelHistoryDatabase() { sqlite3_close_v2(handle_); }

TirelHistoryDatabase::Opening TirelHistoryDatabase::openForWriting(const std::string& path,
                                                                   std::chrono::system_clock::time_point now) {
    Opening opening;
    std::error_code error;
    const auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty() && !std::filesystem::exists(folder, error)) {
        std::filesystem::create_directories(folder, error);
        // Only a folder created here is restricted to its owner; an existing one keeps its
        // permissions.
        if (!error) std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    }
    // The first pass may find an unreadable file and move it aside, and the second then starts
    // with a fresh one. A second failure of either kind ends the attempts, so files are not moved
    // again and again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Made private before SQLite sees it: the log and index files take the database's mode.
        if (const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
            file >= 0)
            ::close(file);
        sqlite3* handle = nullptr;
        int failure = sqlite3_open_v2(path.c_str(), &handle,
                                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        Preparation preparation = Preparation::failed;
        if (failure == SQLITE_OK) preparation = prepare(handle, true, failure);
        else if (faultOf(failure) == TirelHistoryFault::unreadable) preparation = Preparation::unreadable;
        if (preparation == Preparation::ready) {
            // The mode passed to open counts only when the file is created, so a file that existed
            // before gets its permissions here. A log or index file that does not exist is simply
            // skipped.
            for (const auto& name : {path, path + "-wal", path + "-shm"}) ::chmod(name.c_str(), S_IRUSR | S_IWUSR);
            opening.database.reset(new TirelHistoryDatabase(handle, path));
            return opening;
        }
        // SQLite can hand back a connection even when opening failed, so it is closed in both
        // cases. Closing also comes before the move, so that the connection no longer holds the
        // files.
        sqlite3_close_v2(handle);
        if (preparation == Preparation::failed || attempt > 0) {
            opening.fault = faultOf(failure);
            // A caller without a database must get a fault that says so. The code may still be
            // SQLITE_OK, for example after a failed schema check, and unreadable would promise a
            // move that no longer takes place.
            if (opening.fault == TirelHistoryFault::none || opening.fault == TirelHistoryFault::unreadable)
                opening.fault = TirelHistoryFault::notWritable;
            return opening;
        }
        const std::string aside = path + ".unreadable-" + timestampOf(now);
        moveAside(path, aside);
        opening.movedAside = aside;
    }
    return opening;
}

// Without SQLITE_OPEN_CREATE a missing file is an error instead of a new empty database. Every
// outcome of prepare other than ready gives null, including an older schema, because a reader does
// not migrate.
std::unique_ptr<TirelHistoryDatabase> TirelHistoryDatabase::openForReading(const std::string& path) {
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(handle);
        return nullptr;
    }
    int failure = SQLITE_OK;
    if (prepare(handle, false, failure) != Preparation::ready) {
        sqlite3_close_v2(handle);
        return nullptr;
    }
    return std::unique_ptr<TirelHistoryDatabase>(new TirelHistoryDatabase(handle, path));
}

// The text may hold several statements; the first failure stops the rest and is the one reported.
TirelHistoryFault TirelHistoryDatabase::execute(const char* sql) {
    return faultOf(sqlite3_exec(handle_, sql, nullptr, nullptr, nullptr));
}

// Expects the caller to have opened a transaction, because one row spreads over three tables and a
// failure midway returns with part of it written. With replace false a stored key wins; fold
// passes true to overwrite a quarter row.
TirelHistoryFault TirelHistoryDatabase::insert(const TirelHistoryRow& row, bool replace) {
    Statement reading(handle_, insertReadingSql(replace));
    // Parameters are numbered from 1, while result columns in load are numbered from 0. The order
    // of these binds must follow the column list in insertReadingSql.
    int index = 1;
    reading.bind(index++, static_cast<std::int64_t>(row.span));
    reading.bind(index++, row.start);
    reading.bind(index++, row.session);
    reading.bind(index++, row.sessionLast);
    reading.bind(index++, row.bootFirst);
    reading.bind(index++, row.bootLast);
    reading.bind(index++, static_cast<std::int64_t>(row.samples));
    // SQLite integers are signed, so a larger total is capped at INT64_MAX instead of turning
    // negative.
    reading.bind(index++, static_cast<std::int64_t>(std::min<std::uint64_t>(row.memoryTotal, INT64_MAX)));
    reading.bind(index++, row.powerSource.substr(0, longestName));
    for (const TirelReading& value : row.readings) {
        reading.bind(index++, value.average);
        reading.bind(index++, value.maximum);
    }
    if (const int result = reading.run(); result != SQLITE_OK) return faultOf(result);
    // No change means that OR IGNORE met an existing key. Stopping here keeps the devices and
    // processes of the stored row from being mixed with those of the new one.
    if (sqlite3_changes(handle_) == 0) return TirelHistoryFault::none; // kept as recorded

    Statement device(handle_, "INSERT OR REPLACE INTO devices VALUES(?,?,?,?,?,?,?,?)");
    const auto putDevice = [&](int kind, std::uint64_t id, const TirelReading& a, const TirelReading& b) {
        device.bind(1, static_cast<std::int64_t>(row.span));
        device.bind(2, row.start);
        device.bind(3, static_cast<std::int64_t>(kind));
        device.bind(4, static_cast<std::int64_t>(id)); // the bits of an unsigned id, read back the same way
        device.bind(5, a.average);
        device.bind(6, a.maximum);
        device.bind(7, b.average);
        device.bind(8, b.maximum);
        return device.run();
    };
    // A GPU has one figure, so its second pair is an empty reading; a disk uses the first pair for
    // reads and the second for writes.
    for (const auto& [id, value] : row.gpus)
        if (const int result = putDevice(gpuKind, id, value, {}); result != SQLITE_OK) return faultOf(result);
    for (const auto& [id, value] : row.disks)
        if (const int result = putDevice(diskKind, id, value.read, value.write); result != SQLITE_OK)
            return faultOf(result);

    Statement process(handle_, "INSERT OR REPLACE INTO processes VALUES(?,?,?,?,?,?,?,?)");
    // The position in the list is stored as the rank, and entries beyond tirelTopProcessCount are
    // left out.
    for (std::size_t kind = 0; kind < tirelTopKindCount; ++kind)
        for (std::size_t rank = 0; rank < row.top[kind].size() && rank < tirelTopProcessCount; ++rank) {
            const TirelTopProcess& entry = row.top[kind][rank];
            process.bind(1, static_cast<std::int64_t>(row.span));
            process.bind(2, row.start);
            process.bind(3, static_cast<std::int64_t>(kind));
            process.bind(4, static_cast<std::int64_t>(rank));
            process.bind(5, static_cast<std::int64_t>(entry.pid));
            process.bind(6, static_cast<std::int64_t>(entry.start));
            process.bind(7, entry.name.substr(0, longestName));
            process.bind(8, entry.figure);
            if (const int result = process.run(); result != SQLITE_OK) return faultOf(result);
        }
    return TirelHistoryFault::none;
}

TirelHistoryFault TirelHistoryDatabase::write(const TirelHistoryRow& row) { return write(std::vector{row}); }

TirelHistoryFault TirelHistoryDatabase::write(const std::vector<TirelHistoryRow>& rows) {
    if (const auto fault = execute("BEGIN IMMEDIATE"); fault != TirelHistoryFault::none) return fault;
    auto fault = TirelHistoryFault::none;
    // After the first fault the remaining rows are skipped, and a failed COMMIT leads to the same
    // rollback. The rollback's own result is ignored so that the caller gets the original fault.
    for (const auto& row : rows)
        if (fault == TirelHistoryFault::none) fault = insert(row, false);
    if (fault == TirelHistoryFault::none) fault = execute("COMMIT");
    if (fault != TirelHistoryFault::none) execute("ROLLBACK");
    return fault;
}

// Reads the rows of one span whose start lies in [from, to). Readings come first and define which
// rows exist; devices and, if asked for, processes are then attached to them by start.
std::vector<TirelHistoryRow> TirelHistoryDatabase::load(std::int32_t span, std::int64_t from, std::int64_t to,
                                                        bool withTop) {
    std::vector<TirelHistoryRow> rows;
    std::map<std::int64_t, std::size_t> positions;
    {
        Statement statement(handle_,
                            "SELECT start, session, session_last, boot_first, boot_last, samples,"
                            " memory_total, power_source" +
                                readingColumns() +
                                " FROM readings WHERE span = ? AND start >= ? AND start < ?"
                                " ORDER BY start");
        statement.bind(1, static_cast<std::int64_t>(span));
        statement.bind(2, from);
        statement.bind(3, to);
        while (statement.step() == SQLITE_ROW) {
            TirelHistoryRow row;
            row.span = span;
            row.start = statement.integer(0);
            row.session = statement.integer(1);
            row.sessionLast = statement.integer(2);
            row.bootFirst = statement.real(3);
            row.bootLast = statement.real(4);
            // The file stores 64-bit integers, so the value is limited before it is narrowed: -5
            // becomes 0, and anything above INT32_MAX becomes INT32_MAX.
            row.samples = static_cast<std::int32_t>(std::clamp<std::int64_t>(statement.integer(5), 0, INT32_MAX));
            row.memoryTotal = static_cast<std::uint64_t>(std::max<std::int64_t>(statement.integer(6), 0));
            row.powerSource = statement.text(7, longestName);
            for (std::size_t index = 0; index < tirelMetricCount; ++index) {
                // Eight fixed columns, 0 to 7, come before the metrics: metric 0 has its average
                // in column 8 and its maximum in 9, metric 1 has 10 and 11.
                const int column = 8 + static_cast<int>(index) * 2;
                row.readings[index] = {statement.optionalReal(column), statement.optionalReal(column + 1)};
            }
            rows.push_back(std::move(row));
        }
    }
    if (rows.empty()) return rows;
    // A damaged tree can hand its rows back out of order or twice; callers rely on one row per
    // start, oldest first.
    const auto byStart = [](const TirelHistoryRow& a, const TirelHistoryRow& b) { return a.start < b.start; };
    // Looks for a neighbour that does not increase, so rows already in order skip the sort. The
    // stable sort keeps equal starts in the order they were read, and unique then retains the
    // first of them.
    if (std::adjacent_find(rows.begin(), rows.end(), [](const TirelHistoryRow& a, const TirelHistoryRow& b) {
            return a.start >= b.start;
        }) != rows.end()) {
        std::stable_sort(rows.begin(), rows.end(), byStart);
        rows.erase(std::unique(rows.begin(), rows.end(),
                               [](const TirelHistoryRow& a, const TirelHistoryRow& b) { return a.start == b.start; }),
                   rows.end());
    }
    // Built after sorting and removing duplicates, since both change the indexes it stores.
    for (std::size_t index = 0; index < rows.size(); ++index) positions.emplace(rows[index].start, index);
    {
        Statement statement(handle_,
                            "SELECT start, kind, device, a_avg, a_max, b_avg, b_max FROM devices"
                            " WHERE span = ? AND start >= ? AND start < ?");
        statement.bind(1, static_cast<std::int64_t>(span));
        statement.bind(2, from);
        statement.bind(3, to);
        while (statement.step() == SQLITE_ROW) {
            const auto position = positions.find(statement.integer(0));
            // Device lines whose start has no reading row are ignored.
            if (position == positions.end()) continue;
            TirelHistoryRow& row = rows[position->second];
            // Reverses the cast made in insert: a stored -1 becomes 18446744073709551615 again.
            const auto id = static_cast<std::uint64_t>(statement.integer(2));
            const TirelReading a{statement.optionalReal(3), statement.optionalReal(4)};
            const TirelReading b{statement.optionalReal(5), statement.optionalReal(6)};
            if (statement.integer(1) == gpuKind) row.gpus[id] = a;
            else if (statement.integer(1) == diskKind) row.disks[id] = {a, b};
        }
    }
    if (!withTop) return rows;
    Statement statement(handle_,
                        "SELECT start, kind, pid, started, name, figure FROM processes"
                        " WHERE span = ? AND start >= ? AND start < ? ORDER BY start, kind, rank");
    statement.bind(1, static_cast<std::int64_t>(span));
    statement.bind(2, from);
    statement.bind(3, to);
    while (statement.step() == SQLITE_ROW) {
        const auto position = positions.find(statement.integer(0));
        const auto kind = statement.integer(1);
        // The kind comes from the file and is used as an array index, so it is checked against the
        // range first.
        if (position == positions.end() || kind < 0 || kind >= static_cast<std::int64_t>(tirelTopKindCount)) continue;
        auto& list = rows[position->second].top[static_cast<std::size_t>(kind)];
        // The query sorts by rank, so the entries kept are the best ranked and the list order
        // stands for the rank.
        if (list.size() >= tirelTopProcessCount) continue;
        list.push_back({static_cast<std::int32_t>(std::clamp<std::int64_t>(statement.integer(2), 0, INT32_MAX)),
                        static_cast<std::uint64_t>(std::max<std::int64_t>(statement.integer(3), 0)),
                        statement.text(4, longestName), statement.optionalReal(5).value_or(0)});
    }
    return rows;
}

std::vector<TirelHistoryRow> TirelHistoryDatabase::rows(std::int64_t from, std::int64_t to) {
    auto minutes = load(TirelHistoryRow::minute, from, to, false);
    const std::int64_t firstMinute = minutes.empty() ? to : minutes.front().start;
    // A quarter that began before from can still reach into the range. With a quarter of 900 and
    // from at 9000, the search starts at 8101: a row starting at 8100 ends exactly at 9000 and is
    // left out.
    auto result = load(TirelHistoryRow::quarter, from - TirelHistoryRow::quarter + 1, firstMinute, false);
    // A quarter that reaches past the first minute would cover the same time twice. The minutes
    // can then be appended without sorting, as everything left ends by the time they begin.
    std::erase_if(result, [&](const TirelHistoryRow& row) { return row.start + row.span > firstMinute; });
    result.insert(result.end(), std::make_move_iterator(minutes.begin()), std::make_move_iterator(minutes.end()));
    return result;
}

std::optional<TirelHistoryRow> TirelHistoryDatabase::row(std::int64_t at) {
    for (const std::int32_t span : {TirelHistoryRow::minute, TirelHistoryRow::quarter}) {
        // Rounds down to a multiple of the span, for negative times too. With a span of 60, -1
        // gives a remainder of 59 and a start of -60; a plain % would give 0, which is later than
        // the time asked for. Minutes are tried first, so the finer row wins.
        const std::int64_t start = at - ((at % span) + span) % span;
        auto rows = load(span, start, start + 1, true);
        if (!rows.empty()) return std::move(rows.front());
    }
    return std::nullopt;
}

TirelHistoryFault TirelHistoryDatabase::fold(std::int64_t before) {
    // The quarter that contains before stays unfolded unless before is its very start. With a
    // quarter of 900, 2000 is rounded down to 1800.
    const std::int64_t end =
        before - ((before % TirelHistoryRow::quarter) + TirelHistoryRow::quarter) % TirelHistoryRow::quarter;
    // Taking the write lock before loading keeps other connections from adding minutes between the
    // read and the delete below.
    if (const auto fault = execute("BEGIN IMMEDIATE"); fault != TirelHistoryFault::none) return fault;
    const auto minutes = load(TirelHistoryRow::minute, INT64_MIN, end, true);
    auto fault = TirelHistoryFault::none;
    std::size_t first = 0;
    while (fault == TirelHistoryFault::none && first < minutes.size()) {
        const std::int64_t quarter =
            minutes[first].start -
            ((minutes[first].start % TirelHistoryRow::quarter) + TirelHistoryRow::quarter) % TirelHistoryRow::quarter;
        std::vector<const TirelHistoryRow*> group;
        // Minutes can arrive for a quarter that was folded earlier. The stored quarter row then
        // joins the group, so its figures are combined with the new minutes and not lost when the
        // row is replaced.
        const auto existing = load(TirelHistoryRow::quarter, quarter, quarter + 1, true);
        if (!existing.empty()) group.push_back(&existing.front());
        std::size_t last = first;
        // The minutes are sorted by start, so one group is a contiguous run. It takes in at least
        // minutes[first], which guarantees progress. The pointers stay valid because neither
        // vector changes while the group is in use.
        while (last < minutes.size() && minutes[last].start < quarter + TirelHistoryRow::quarter)
            group.push_back(&minutes[last++]);
        const auto folded = TirelHistoryRows::combine(group, quarter, TirelHistoryRow::quarter);
        // Processes are keyed by rank, so a shorter new list would leave old entries behind: after
        // ranks 0 to 4, a list of three would replace 0 to 2 and keep 3 and 4.
        Statement drop(handle_, "DELETE FROM processes WHERE span = ? AND start = ?");
        drop.bind(1, static_cast<std::int64_t>(TirelHistoryRow::quarter));
        drop.bind(2, quarter);
        fault = faultOf(drop.run());
        if (fault == TirelHistoryFault::none) fault = insert(folded, true);
        first = last;
    }
    // The minutes go only after their quarters are written, in the same transaction, so a fault
    // brings them back. The bound is the rounded end, the same one used for loading them.
    for (const char* table : {"readings", "devices", "processes"}) {
        if (fault != TirelHistoryFault::none) break;
        Statement drop(handle_, std::string("DELETE FROM ") + table + " WHERE span = ? AND start < ?");
        drop.bind(1, static_cast<std::int64_t>(TirelHistoryRow::minute));
        drop.bind(2, end);
        fault = faultOf(drop.run());
    }
    if (fault == TirelHistoryFault::none) fault = execute("COMMIT");
    if (fault != TirelHistoryFault::none) execute("ROLLBACK");
    return fault;
}

// The two spans have separate limits and are deleted from all three tables in one transaction, so
// a reading does not lose its devices or processes on their own.
TirelHistoryFault TirelHistoryDatabase::prune(std::int64_t minutesBefore, std::int64_t quartersBefore) {
    if (const auto fault = execute("BEGIN IMMEDIATE"); fault != TirelHistoryFault::none) return fault;
    auto fault = TirelHistoryFault::none;
    for (const char* table : {"readings", "devices", "processes"})
        for (const auto& [span, before] :
             {std::pair{TirelHistoryRow::minute, minutesBefore}, std::pair{TirelHistoryRow::quarter, quartersBefore}}) {
            if (fault != TirelHistoryFault::none) break;
            Statement drop(handle_, std::string("DELETE FROM ") + table + " WHERE span = ? AND start < ?");
            drop.bind(1, static_cast<std::int64_t>(span));
            drop.bind(2, before);
            fault = faultOf(drop.run());
        }
    if (fault == TirelHistoryFault::none) fault = execute("COMMIT");
    if (fault != TirelHistoryFault::none) {
        execute("ROLLBACK");
        return fault;
    }
    // Returns the freed pages to the file system. The rows are already gone by now, so a failure
    // here is not reported.
    execute("PRAGMA incremental_vacuum");
    return TirelHistoryFault::none;
}

TirelHistoryFault TirelHistoryDatabase::clear() {
    const auto fault = execute(
        "BEGIN IMMEDIATE; DELETE FROM readings; DELETE FROM devices; DELETE FROM processes;"
        " COMMIT");
    if (fault != TirelHistoryFault::none) {
        // A statement that fails before COMMIT can leave the transaction open, and the next BEGIN
        // on this connection would then fail.
        execute("ROLLBACK");
        return fault;
    }
    // Runs after the commit because a checkpoint cannot run inside a write transaction. Truncating
    // cuts the log to zero bytes, which also lowers the figure from fileSize.
    execute("PRAGMA incremental_vacuum; PRAGMA wal_checkpoint(TRUNCATE)");
    return TirelHistoryFault::none;
}

std::uint64_t TirelHistoryDatabase::fileSize(const std::string& path) {
    std::uint64_t total = 0;
    // The log counts because recent writes may exist only there. A file that cannot be examined
    // adds 0, so a missing history has size 0.
    for (const auto& name : {path, path + "-wal"}) {
        struct stat status {};
        if (::stat(name.c_str(), &status) == 0) total += static_cast<std::uint64_t>(status.st_size);
    }
    return total;
}

} // namespace quarno
