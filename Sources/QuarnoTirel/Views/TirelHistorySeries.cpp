/*
 * Cuts the samples of a time window out of the history and turns them into chart points. A caller
 * first builds a window, from the live history or from a loaded vector, and then passes it to
 * series() or networkMaximum(). The window holds pointers instead of copies, so the samples must
 * stay in place while it is in use. Both later steps pass over readings that are missing, not
 * finite or negative.
 */
#include "QuarnoTirel/Views/TirelHistorySeries.h"

#include <cmath>

namespace quarno::TirelHistorySeries {

namespace {

bool valid(const std::optional<double>& value) { return value && std::isfinite(*value) && *value >= 0; }

} // namespace

QDateTime toDateTime(std::chrono::system_clock::time_point date) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count();
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

namespace {

TirelHistoryWindow windowOver(const std::vector<TirelSnapshot>& samples, const std::optional<TirelSnapshot>& snapshot,
                              int minutes, const QDateTime& now) {
    TirelHistoryWindow result;
    result.end = snapshot ? toDateTime(snapshot->date) : now;
    result.start = result.end.addSecs(static_cast<qint64>(minutes) * -60);
    const auto start =
        std::chrono::system_clock::time_point(std::chrono::milliseconds(result.start.toMSecsSinceEpoch()));
    for (const TirelSnapshot& sample : samples) {
        // A sample dated exactly at the start is kept: with an end of 12:00 and 15 minutes,
        // samples count from 11:45 on.
        if (sample.date >= start) result.samples.push_back(&sample);
    }
    return result;
}

} // namespace

TirelHistoryWindow window(const TirelHistory& history, const std::optional<TirelSnapshot>& snapshot, int minutes,
                          const QDateTime& now) {
    return windowOver(history.samples(), snapshot, minutes, now);
}

TirelHistoryWindow window(std::shared_ptr<const std::vector<TirelSnapshot>> loaded,
                          const std::optional<TirelSnapshot>& snapshot, int minutes, const QDateTime& now) {
    static const std::vector<TirelSnapshot> none;
    TirelHistoryWindow result = windowOver(loaded ? *loaded : none, snapshot, minutes, now);
    // Moving the shared pointer leaves the vector where it is, so the sample pointers taken above
    // stay valid.
    result.loaded = std::move(loaded);
    return result;
}

std::vector<TirelHistoryPoint> series(const TirelHistoryWindow& window,
                                      const std::function<std::optional<double>(const TirelSnapshot&)>& value) {
    std::vector<TirelHistoryPoint> points;
    int run = 0;
    for (std::size_t position = 0; position < window.samples.size(); ++position) {
        const TirelSnapshot& sample = *window.samples[position];
        const std::optional<double> reading = value(sample);
        if (!valid(reading)) {
            // Readings 5, none, 7 give ids 0 and 2 in runs 0 and 1. Two missing in a row raise the
            // run twice, which still makes one gap.
            ++run;
            continue;
        }
        points.push_back({static_cast<int>(position), toDateTime(sample.date), *reading, run});
    }
    return points;
}

double networkMaximum(const TirelHistoryWindow& window) {
    // Starting at 1 keeps the scale above zero for an empty or idle window.
    double maximum = 1;
    for (const TirelSnapshot* sample : window.samples) {
        for (const auto& rate : {sample->receiveRate, sample->sendRate}) {
            if (valid(rate) && *rate > maximum) maximum = *rate;
        }
    }
    return maximum;
}

} // namespace quarno::TirelHistorySeries
