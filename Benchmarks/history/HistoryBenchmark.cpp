// The history file: its size after 90 days of rows, the read of each chart window, and
// what recording adds to each sampling cycle, beside the cycle itself.
#include "QuarnoTirelCore/Platform/Linux/LinuxHelperReadings.h"
#include "QuarnoTirelCore/Platform/Linux/LinuxTirelPlatform.h"
#include "QuarnoTirelCore/TirelCollector.h"
#include "QuarnoTirelStore/TirelHistoryDatabase.h"
#include "QuarnoTirelStore/TirelHistoryReader.h"
#include "QuarnoTirelStore/TirelMinuteAggregator.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>

namespace quarno {
namespace {

constexpr std::int64_t day = 86'400;
const std::int64_t end = [] {
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    // Rounded down to a quarter hour: 1,000,000,000 becomes 999,999,900. As 900 divides a day and
    // 60 divides 900, every row start counted back from here falls on a whole quarter or minute.
    return now.count() - now.count() % 900;
}();

// No name is longer than 15 characters, the most Linux keeps for a task's name.
const std::array<const char*, 24> names{
    "firefox-bin",    "Web Content", "Isolated Web Co", "gnome-shell", "Xwayland",     "pipewire",
    "code",           "node",        "cc1plus",         "ld.lld",      "systemd",      "journald",
    "NetworkManage",  "dropbox",     "thunderbird",     "slack",       "chrome",       "tracker-miner-f",
    "evolution-data", "gvfsd",       "baloo_file",      "ninja",       "quarno-tirel", "pulseaudio"};

// A working day's shape: busy in the day, quiet at night, with random spikes.
TirelHistoryRow realisticRow(std::int64_t start, std::int32_t span, std::mt19937& random) {
    std::uniform_real_distribution<double> unit(0, 1);
    // The integer division gives a whole UTC hour, 0–23.
    const double hour = static_cast<double>((start % day) / 3600);
    // At 14:00 the sine peaks, so load lies between 0.75 and 1.05. At 03:00 the sine is negative
    // and max() cuts it to 0, leaving 0.15 to 0.45.
    const double load = 0.15 + 0.6 * std::max(0.0, std::sin((hour - 7) / 14 * 3.14159)) + 0.3 * unit(random);
    TirelHistoryRow row;
    row.start = start;
    row.span = span;
    // The session number changes every six hours. Both row spans divide six hours, so no row
    // straddles two sessions.
    row.session = row.sessionLast = start / (6 * 3600);
    row.bootFirst = static_cast<double>(start % (7 * day));
    // Samples are taken to be 2 s apart, so the last one comes 2 s before the span ends: 30
    // samples in a minute row, the last at 58 s, and 450 in a quarter row, the last at 898 s.
    row.bootLast = row.bootFirst + span - 2;
    row.samples = span / 2;
    const auto put = [&](TirelMetric metric, double average, double spread) {
        // The second value is the average raised by a random share of the spread, so it is never
        // below the average. A spread of 8 allows up to nine times the average, and 0 makes the
        // two equal.
        row[metric] = {average, average * (1 + spread * unit(random))};
    };
    put(TirelMetric::cpu, 100 * load * 0.4, 1.5);
    put(TirelMetric::cpuUser, 100 * load * 0.3, 1.5);
    put(TirelMetric::cpuSystem, 100 * load * 0.1, 1.5);
    put(TirelMetric::memoryUsed, 6e9 + 4e9 * load, 0.1);
    // About one row in fifty gets pressure 1, the others 0.
    put(TirelMetric::memoryPressure, unit(random) < 0.02 ? 1 : 0, 0);
    put(TirelMetric::swapUsed, 3e8 + 1e8 * unit(random), 0.05);
    put(TirelMetric::receiveRate, 2e5 * load * unit(random), 8);
    put(TirelMetric::sendRate, 3e4 * load * unit(random), 8);
    put(TirelMetric::diskRead, 4e5 * load * unit(random), 10);
    put(TirelMetric::diskWrite, 9e5 * load * unit(random), 10);
    put(TirelMetric::batteryCharge, 40 + 60 * unit(random), 0.01);
    put(TirelMetric::thermalState, 0, 0);
    put(TirelMetric::rootAvailable, 2.1e11 - static_cast<double>(start % day), 0);
    row.memoryTotal = 16ull << 30;
    row.powerSource = "AC Power";
    row.gpus[1] = {30 * load, 80 * load};
    row.disks[259] = {{4e5 * load, 4e6}, {9e5 * load, 9e6}};
    // The distribution includes both of its bounds, hence the - 1 to stay inside names.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(names.size()) - 1);
    // Pid and name are drawn separately, so one name turns up under many pids and may repeat
    // within a list. The upper limit of the value falls with the rank (1,000,000, then 500,000),
    // but the random factor means a list isn't strictly sorted.
    for (std::size_t kind = 0; kind < tirelTopKindCount; ++kind)
        for (std::size_t rank = 0; rank < tirelTopProcessCount; ++rank)
            row.top[kind].push_back({1000 + pick(random) * 37, static_cast<std::uint64_t>(start / 3600) + rank,
                                     names[static_cast<std::size_t>(pick(random))],
                                     1e6 / static_cast<double>(rank + 1) * unit(random)});
    return row;
}

// 83 days of quarter rows and 7 days of minute rows, as retention leaves them.
const std::string& filledFile() {
    // Made before the file, so it is still there when the exit handler below removes it.
    static const auto folder =
        std::filesystem::temp_directory_path() / ("quarno-history-bench-" + std::to_string(getpid()));
    // The first caller fills the file and later ones get the same path. The read benchmarks call
    // this before their loops, so filling is never timed.
    static const std::string path = [] {
        std::filesystem::create_directories(folder);
        const std::string file = (folder / "history.sqlite3").string();
        auto database = TirelHistoryDatabase::openForWriting(file, std::chrono::system_clock::now()).database;
        // The fixed seed repeats the same random draws in each run, though the rows' dates move
        // with the clock.
        std::mt19937 random(42);
        std::vector<TirelHistoryRow> rows;
        // 83 days × 96 quarters make 7,968 rows. The loop stops where the minute rows begin, so no
        // time is covered twice.
        for (std::int64_t start = end - 90 * day; start < end - 7 * day; start += 900)
            rows.push_back(realisticRow(start, 900, random));
        // Seven days × 1,440 minutes make 10,080 rows, which brings the file to 18,048.
        for (std::int64_t start = end - 7 * day; start < end; start += 60)
            rows.push_back(realisticRow(start, 60, random));
        database->write(rows);
        // The writer is closed before the size is taken, so anything written on closing is counted
        // too.
        database.reset();
        std::printf("90 days: %.1f MB (%llu bytes)\n", static_cast<double>(TirelHistoryDatabase::fileSize(file)) / 1e6,
                    static_cast<unsigned long long>(TirelHistoryDatabase::fileSize(file)));
        std::atexit([] {
            std::error_code ignored;
            // The error code overload doesn't throw on a failed removal; an exception leaving an
            // exit handler would terminate the program.
            std::filesystem::remove_all(folder, ignored);
        });
        return file;
    }();
    return path;
}

// What a dashboard's long window costs: the stored rows of the window, thinned to the
// chart's points, as chart samples.
void BM_ReadWindow(benchmark::State& state) {
    const std::string& file = filledFile();
    auto database = TirelHistoryDatabase::openForReading(file);
    const std::int64_t minutes = state.range(0);
    std::size_t rows = 0;
    std::size_t samples = 0;
    for (auto _ : state) {
        // The argument is in minutes: an hour, a day, 7 days and 90 days. The first three stay
        // within the minute rows. The longest reaches back into the quarter rows, so it meets
        // 18,048 rows and not 129,600.
        const auto stored = database->rows(end - minutes * 60, end);
        const auto chart = TirelHistoryRows::snapshots(TirelHistoryRows::thinned(stored, 720));
        rows = stored.size();
        samples = chart.size();
        benchmark::DoNotOptimize(chart);
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["samples"] = static_cast<double>(samples);
    state.counters["bytes"] = static_cast<double>(TirelHistoryDatabase::fileSize(file));
}
BENCHMARK(BM_ReadWindow)->Arg(60)->Arg(1440)->Arg(10080)->Arg(129600)->Unit(benchmark::kMillisecond);

// The "At …" detail: one row with its top processes.
void BM_ReadMoment(benchmark::State& state) {
    auto database = TirelHistoryDatabase::openForReading(filledFile());
    // Starts among the minute rows and moves on one row per pass, so that a pass doesn't ask for
    // the same moment as the one before.
    std::int64_t at = end - 3 * day;
    for (auto _ : state) {
        benchmark::DoNotOptimize(database->row(at));
        at += 60;
    }
}
BENCHMARK(BM_ReadMoment)->Unit(benchmark::kMicrosecond);

std::shared_ptr<TirelCollector> machineCollector() {
    auto collector =
        TirelCollector::create(std::make_shared<LinuxTirelPlatform>(), std::make_shared<LinuxHelperReadings>(),
                               Clock::system(), [](std::function<void()>) {});
    // The empty function above drops the background runs, and this first cycle gets start-up work
    // done, so callers receive a collector that is already warm.
    collector->sample().get();
    return collector;
}

// The sampler's cycle on this machine, for comparison with the next one.
void BM_SampleCycle(benchmark::State& state) {
    auto collector = machineCollector();
    for (auto _ : state) benchmark::DoNotOptimize(collector->sample().get());
}
// The collector works on a thread of its own, so CPU time is taken for the whole process, not just
// for the thread that waits here.
BENCHMARK(BM_SampleCycle)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

// What recording adds to one cycle: the copy the recorder takes, the minute's gathering,
// and every 30th sample (2 s apart) a minute written in its transaction to a real file.
void BM_RecordSample(benchmark::State& state) {
    auto collector = machineCollector();
    // One real snapshot is taken before timing and copied in every pass, so the loop holds no
    // sampling cost.
    const TirelSnapshot snapshot = collector->sample().get();
    const auto folder = std::filesystem::temp_directory_path() / ("quarno-history-record-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    auto database =
        TirelHistoryDatabase::openForWriting((folder / "history.sqlite3").string(), std::chrono::system_clock::now())
            .database;
    TirelMinuteAggregator aggregator(1);
    // end is a whole minute, so the made-up samples fall on seconds 0, 2, … 58 of each minute.
    // boot moves in step with it.
    std::int64_t second = end;
    double boot = 0;
    for (auto _ : state) {
        TirelSnapshot copy;
        copy.date = std::chrono::system_clock::time_point(std::chrono::seconds(second));
        copy.cpu = snapshot.cpu;
        copy.memoryUsed = snapshot.memoryUsed;
        copy.diskIO = snapshot.diskIO;
        copy.gpus = snapshot.gpus;
        copy.processes = snapshot.processes;
        copy.processNetwork = snapshot.processNetwork;
        // Most passes yield no row. The cost of a write is spread over the passes of its minute in
        // the reported mean.
        if (auto row = aggregator.add(copy, boot)) database->write(*row);
        second += 2;
        boot += 2;
    }
    state.counters["processes"] = static_cast<double>(snapshot.processes.size());
    // The database is closed before its folder is deleted.
    database.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RecordSample)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace
} // namespace quarno

BENCHMARK_MAIN();
