/*
 * Answers requests for stretches of history, or for one row, by running them on a serial executor
 * that opens the database, reads, and closes it again before the answer is delivered. Asynchronous
 * requests hand their result to a callback, while the blocking one waits for it. For charts, rows
 * are first thinned and then turned into snapshots, with an empty snapshot marking each break in
 * the recording.
 */
#include "QuarnoTirelStore/TirelHistoryReader.h"

namespace quarno {

TirelHistoryReader::TirelHistoryReader(std::string path) : path_(std::move(path)) {}

TirelHistoryReader::~TirelHistoryReader() {
    // The connection is released on the thread that uses it, and waiting keeps the members alive
    // until that has run.
    executor_.submit([this] { database_.reset(); }).wait();
}

TirelHistoryDatabase* TirelHistoryReader::database() {
    // A file that appears, or is replaced, later is found at the next request.
    if (!database_) database_ = TirelHistoryDatabase::openForReading(path_);
    // Null when the file could not be opened; the callers then keep their empty result.
    return database_.get();
}

void TirelHistoryReader::samples(std::int64_t from, std::int64_t to, std::size_t limit,
                                 std::function<void(std::shared_ptr<const std::vector<TirelSnapshot>>)> done) {
    executor_.post([this, from, to, limit, done = std::move(done)] {
        std::vector<TirelHistoryRow> rows;
        if (auto* source = database()) rows = source->rows(from, to);
        database_.reset(); // a moved-aside file must not stay open here
        // Gap markers are added after thinning, so the list can hold more entries than the thinned
        // rows.
        done(std::make_shared<const std::vector<TirelSnapshot>>(
            TirelHistoryRows::snapshots(TirelHistoryRows::thinned(rows, limit))));
    });
}

void TirelHistoryReader::row(std::int64_t at, std::function<void(std::optional<TirelHistoryRow>)> done) {
    executor_.post([this, at, done = std::move(done)] {
        std::optional<TirelHistoryRow> result;
        if (auto* source = database()) result = source->row(at);
        // Closed before the callback runs, so a slow callback does not hold the file open.
        database_.reset();
        done(std::move(result));
    });
}

std::vector<TirelHistoryRow> TirelHistoryReader::rowsNow(std::int64_t from, std::int64_t to) {
    // Blocks the calling thread until the read has run on the executor.
    return executor_
        .submit([this, from, to] {
            std::vector<TirelHistoryRow> rows;
            if (auto* source = database()) rows = source->rows(from, to);
            database_.reset();
            return rows;
        })
        .get();
}

namespace TirelHistoryRows {

namespace {

std::chrono::system_clock::time_point dateOf(std::int64_t seconds) {
    return std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
}

TirelSnapshot snapshotOf(const TirelHistoryRow& row) {
    TirelSnapshot sample;
    sample.date = dateOf(row.start);
    const auto average = [&](TirelMetric metric) { return row[metric].average; };
    const auto bytes = [&](TirelMetric metric) -> std::optional<std::uint64_t> {
        const auto value = average(metric);
        // The negated comparison also catches NaN. The upper bound stays below 2^64, about
        // 1.845e19, because converting a larger double to the integer type is undefined.
        if (!value || !(*value >= 0) || *value > 1.8e19) return std::nullopt;
        return static_cast<std::uint64_t>(*value);
    };
    sample.cpu = average(TirelMetric::cpu);
    sample.cpuUser = average(TirelMetric::cpuUser);
    sample.cpuSystem = average(TirelMetric::cpuSystem);
    sample.memoryUsed = bytes(TirelMetric::memoryUsed);
    sample.memoryTotal = row.memoryTotal;
    // Levels use the maximum, not the average: a row that saw both Normal (0) and Critical (2)
    // would average to Warning, while its maximum still shows Critical. The thermal state below is
    // treated alike.
    sample.pressure = pressureText(row[TirelMetric::memoryPressure].maximum);
    sample.swapUsed = bytes(TirelMetric::swapUsed);
    sample.receiveRate = average(TirelMetric::receiveRate);
    sample.sendRate = average(TirelMetric::sendRate);
    sample.diskAvailable = bytes(TirelMetric::rootAvailable);
    sample.thermalState = thermalText(row[TirelMetric::thermalState].maximum);
    if (!row.powerSource.empty()) sample.powerSource = row.powerSource;
    if (const auto charge = average(TirelMetric::batteryCharge)) {
        BatterySample battery;
        battery.charge = charge;
        sample.battery = battery;
    }
    for (const auto& [id, reading] : row.gpus)
        if (reading.average) sample.gpuUtilizations[id] = *reading.average;
    // A disk's combined figures are not used here; the per-disk averages are passed on, with the
    // second field left empty because a row keeps only the id.
    for (const auto& [id, reading] : row.disks)
        sample.diskIO.push_back({id, {}, reading.read.average, reading.write.average});
    return sample;
}

} // namespace

std::vector<TirelSnapshot> snapshots(const std::vector<TirelHistoryRow>& rows) {
    std::vector<TirelSnapshot> result;
    // One eighth extra leaves room for gap markers; more of them merely make the vector grow.
    result.reserve(rows.size() + rows.size() / 8 + 1);
    for (std::size_t index = 0; index < rows.size(); ++index) {
        result.push_back(snapshotOf(rows[index]));
        // The last row has no successor to compare with, so no marker follows it.
        if (index + 1 < rows.size() && !continuous(rows[index], rows[index + 1])) {
            TirelSnapshot gap;
            // The marker sits where the earlier row ends: a row starting at 600 with a span of 60
            // puts it at 660.
            gap.date = dateOf(rows[index].start + rows[index].span);
            result.push_back(std::move(gap));
        }
    }
    return result;
}

} // namespace TirelHistoryRows

} // namespace quarno
