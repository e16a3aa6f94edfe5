#pragma once

#include <QDateTime>

namespace quarno {

// A chart's time window. Callers pass windows of whole minutes, so the width is positive.
struct TirelDateRange {
    QDateTime lower;
    QDateTime upper;

    // The time lower + fraction × width.
    QDateTime at(double fraction) const {
        const qint64 width = lower.msecsTo(upper);
        return lower.addMSecs(static_cast<qint64>(fraction * static_cast<double>(width)));
    }
    // Where a date lies in the window, 0 at lower, 1 at upper (not clamped).
    double fraction(const QDateTime& date) const {
        const qint64 width = lower.msecsTo(upper);
        if (width == 0) return 0;
        return static_cast<double>(lower.msecsTo(date)) / static_cast<double>(width);
    }
};

} // namespace quarno
