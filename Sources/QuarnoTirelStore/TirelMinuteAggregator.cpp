/*
 * Collects snapshots into running sums for one wall-clock minute and turns them into a row when a
 * sample from another minute arrives or when the caller finishes early. Machine readings become
 * averages and maxima over the samples that had a value, while process rates are multiplied by the
 * time since the previous sample to give amounts. That previous boot stamp outlives the minute, so
 * time across a minute boundary is still counted.
 */
#include "QuarnoTirelStore/TirelMinuteAggregator.h"

#include <algorithm>
#include <cmath>

namespace quarno {

namespace {

std::int64_t minuteOf(std::chrono::system_clock::time_point date) {
    const auto seconds = std::chrono::floor<std::chrono::seconds>(date.time_since_epoch()).count();
    // The remainder is made non-negative so that times before 1970 also round down: 125 gives 120,
    // and -5 gives -60.
    return seconds - ((seconds % 60) + 60) % 60;
}

std::optional<double> sumOf(std::optional<double> a, std::optional<double> b) {
    // One missing side counts as zero; the sum is absent only when both are missing.
    if (!a && !b) return std::nullopt;
    return a.value_or(0) + b.value_or(0);
}

template <typename T>
std::optional<double> asDouble(const std::optional<T>& value) {
    if (!value) return std::nullopt;
    return static_cast<double>(*value);
}

// Whether a rate-like value can be counted: present, finite and not negative.
bool usable(std::optional<double> value) { return value && std::isfinite(*value) && *value >= 0; }

} // namespace

void TirelMinuteAggregator::Sum::add(std::optional<double> value) {
    // Skipped values do not raise the count, so a sample without a reading does not pull the
    // average down.
    if (!usable(value)) return;
    total += *value;
    ++count;
    if (!maximum || *value > *maximum) maximum = value;
}

TirelReading TirelMinuteAggregator::Sum::reading() const {
    TirelReading result;
    if (count > 0) result.average = total / count;
    result.maximum = maximum;
    return result;
}

void TirelMinuteAggregator::begin(std::int64_t start, double boot) {
    // previousBoot_ is left alone here, because the first sample of a minute still stands for the
    // time since the last sample of the minute before.
    start_ = start;
    bootFirst_ = boot;
    samples_ = 0;
    sums_ = {};
    memoryTotal_ = 0;
    powerSource_.clear();
    gpus_.clear();
    disks_.clear();
    processes_.clear();
}

std::optional<TirelHistoryRow> TirelMinuteAggregator::add(const TirelSnapshot& snapshot, double boot) {
    const std::int64_t minute = minuteOf(snapshot.date);
    std::optional<TirelHistoryRow> closed;
    // Any other minute closes the current one, an earlier one after a clock change included.
    // finish() clears start_, which makes the next line begin the new minute.
    if (start_ && *start_ != minute) closed = finish();
    if (!start_) begin(minute, boot);

    // The time this sample stands for: since the previous one, within one recording.
    double elapsed = 0;
    // Elapsed stays zero for the first sample, for a boot clock that did not advance, and for a
    // pause above 60 seconds, so such a sample adds no CPU, disk or traffic amounts. Otherwise the
    // whole time goes to the minute of this sample, even if part of it passed in the one before.
    if (previousBoot_ && boot > *previousBoot_ && boot - *previousBoot_ <= TirelHistoryRows::longestPause)
        elapsed = boot - *previousBoot_;
    previousBoot_ = boot;
    bootLast_ = boot;
    ++samples_;

    const auto put = [this](TirelMetric metric, std::optional<double> value) {
        sums_[static_cast<std::size_t>(metric)].add(value);
    };
    put(TirelMetric::cpu, snapshot.cpu);
    put(TirelMetric::cpuUser, snapshot.cpuUser);
    put(TirelMetric::cpuSystem, snapshot.cpuSystem);
    put(TirelMetric::memoryUsed, asDouble(snapshot.memoryUsed));
    put(TirelMetric::memoryPressure, TirelHistoryRows::pressureLevel(snapshot.pressure));
    put(TirelMetric::swapUsed, asDouble(snapshot.swapUsed));
    put(TirelMetric::receiveRate, snapshot.receiveRate);
    put(TirelMetric::sendRate, snapshot.sendRate);
    std::optional<double> read;
    std::optional<double> written;
    for (const DiskIOSample& disk : snapshot.diskIO) {
        // The totals stay absent until some disk has a usable rate, so a snapshot without disk
        // figures is not counted as zero traffic.
        if (usable(disk.readBytesPerSecond)) read = read.value_or(0) + *disk.readBytesPerSecond;
        if (usable(disk.writeBytesPerSecond)) written = written.value_or(0) + *disk.writeBytesPerSecond;
        // The entry is made even when both rates are absent, so the row still lists the disk, with
        // empty readings.
        auto& sums = disks_[disk.id];
        sums.first.add(disk.readBytesPerSecond);
        sums.second.add(disk.writeBytesPerSecond);
    }
    put(TirelMetric::diskRead, read);
    put(TirelMetric::diskWrite, written);
    if (snapshot.battery) put(TirelMetric::batteryCharge, snapshot.battery->charge);
    put(TirelMetric::thermalState, TirelHistoryRows::thermalLevel(snapshot.thermalState));
    put(TirelMetric::rootAvailable, asDouble(snapshot.diskAvailable));
    // The total keeps the largest value of the minute, while the power source below follows the
    // latest sample, even when that one is empty.
    memoryTotal_ = std::max(memoryTotal_, snapshot.memoryTotal);
    powerSource_ = snapshot.powerSource;
    for (const GPUSample& gpu : snapshot.gpus)
        if (gpu.utilization && *gpu.utilization <= 100) gpus_[gpu.id].add(gpu.utilization);

    // Traffic samples carry only a pid; this map supplies the start stamp needed to find the same
    // process entry.
    std::map<std::int32_t, std::uint64_t> starts;
    for (const ProcessSample& process : snapshot.processes) {
        auto& sum = processes_[{process.id, process.start}];
        // The first name that is not empty stays for the minute.
        if (sum.name.empty()) sum.name = process.name;
        starts.emplace(process.id, process.start);
        auto& figures = sum.figures;
        // A percentage over time becomes CPU seconds: 250 percent for 2 seconds adds 5.
        if (usable(process.cpu)) figures[static_cast<std::size_t>(TirelTopKind::cpu)] += *process.cpu / 100 * elapsed;
        auto& memory = figures[static_cast<std::size_t>(TirelTopKind::memory)];
        // Memory keeps its peak and does not depend on the elapsed time.
        memory = std::max(memory, static_cast<double>(process.memory));
        if (const auto disk = sumOf(process.diskReadBytesPerSecond, process.diskWriteBytesPerSecond); usable(disk))
            figures[static_cast<std::size_t>(TirelTopKind::disk)] += *disk * elapsed;
    }
    if (snapshot.processNetwork)
        for (const ProcessNetworkSample& traffic : *snapshot.processNetwork) {
            const auto start = starts.find(traffic.id);
            if (start == starts.end()) continue; // a process the listing did not see has no start stamp
            const double rate = traffic.receiveRate + traffic.sendRate;
            // The check is on the sum, so a rate that is not a number on either side drops the
            // sample.
            if (!usable(rate)) continue;
            processes_[{traffic.id, start->second}].figures[static_cast<std::size_t>(TirelTopKind::traffic)] +=
                rate * elapsed;
        }
    return closed;
}

std::optional<TirelHistoryRow> TirelMinuteAggregator::finish() {
    // Nothing gathered yields no row, so calling this twice in a row gives a row at most once.
    if (!start_ || samples_ == 0) {
        start_.reset();
        return std::nullopt;
    }
    TirelHistoryRow row;
    row.start = *start_;
    row.span = TirelHistoryRow::minute;
    row.session = session_;
    row.sessionLast = session_;
    row.bootFirst = bootFirst_;
    row.bootLast = bootLast_;
    row.samples = samples_;
    for (std::size_t index = 0; index < tirelMetricCount; ++index) row.readings[index] = sums_[index].reading();
    row.memoryTotal = memoryTotal_;
    row.powerSource = powerSource_;
    for (const auto& [id, sum] : gpus_) row.gpus[id] = sum.reading();
    for (const auto& [id, sums] : disks_) row.disks[id] = {sums.first.reading(), sums.second.reading()};
    for (std::size_t kind = 0; kind < tirelTopKindCount; ++kind) {
        std::vector<TirelTopProcess> ranked;
        for (const auto& [key, sum] : processes_)
            if (sum.figures[kind] > 0) ranked.push_back({key.first, key.second, sum.name, sum.figures[kind]});
        const auto cut = ranked.begin() + static_cast<std::ptrdiff_t>(std::min(ranked.size(), tirelTopProcessCount));
        // Only the leading entries are put in order, the rest being erased next. The lower pid
        // wins among equal figures, which keeps the ranking from depending on chance.
        std::partial_sort(ranked.begin(), cut, ranked.end(), [](const TirelTopProcess& a, const TirelTopProcess& b) {
            return a.figure != b.figure ? a.figure > b.figure : a.pid < b.pid;
        });
        ranked.erase(cut, ranked.end());
        row.top[kind] = std::move(ranked);
    }
    // Clearing start_ is enough to end the minute; the sums are reset when the next one begins.
    start_.reset();
    return row;
}

} // namespace quarno
