#pragma once

#include "QuarnoTirel/Visuals/TirelDateRange.h"
#include "QuarnoTirel/Visuals/TirelHistoryPoint.h"
#include "QuarnoTirelCore/TirelHistory.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quarno {

// The stretch of history every dashboard chart shows: the last few minutes before the
// latest snapshot (or before now, without one).
struct TirelHistoryWindow {
    QDateTime start;
    QDateTime end;
    // The stored samples not dated before `start`, oldest first; they point into the history.
    std::vector<const TirelSnapshot*> samples;
    // Keeps samples loaded from the history file alive while the window is in use.
    std::shared_ptr<const std::vector<TirelSnapshot>> loaded;

    TirelDateRange domain() const { return {start, end}; }
};

namespace TirelHistorySeries {

QDateTime toDateTime(std::chrono::system_clock::time_point date);

TirelHistoryWindow window(const TirelHistory& history, const std::optional<TirelSnapshot>& snapshot, int minutes,
                          const QDateTime& now);
// The same over samples loaded from the history file (none before the first load).
TirelHistoryWindow window(std::shared_ptr<const std::vector<TirelSnapshot>> loaded,
                          const std::optional<TirelSnapshot>& snapshot, int minutes, const QDateTime& now);

// One chart series: a point per sample whose value is present, finite and not negative;
// every other sample leaves a gap and starts a new run. A point's id is its sample's
// position in the window.
std::vector<TirelHistoryPoint> series(const TirelHistoryWindow& window,
                                      const std::function<std::optional<double>(const TirelSnapshot&)>& value);

// The network charts' scale: the largest download or upload rate in the window, at least 1.
double networkMaximum(const TirelHistoryWindow& window);

} // namespace TirelHistorySeries

} // namespace quarno
