#pragma once

#include "QuarnoTirel/Visuals/TirelDateRange.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace quarno::TirelChartTexts {

using Format = std::function<QString(double)>;

// A time of day with seconds, following the locale's 12- or 24-hour clock, in the
// desktop's local time zone (whatever zone the date was made in).
QString time(const QDateTime& date, const QLocale& locale = QLocale());
// The same on a chart of `domain`: over windows of hours the weekday and the time to the
// minute instead, over windows of days the date too.
QString time(const QDateTime& date, const TirelDateRange& domain, const QLocale& locale = QLocale());

// A byte rate as a decimal byte count per second; "—" for none, a value that is not a
// finite number, or a negative one. The count is truncated to whole bytes.
QString rate(std::optional<double> bytesPerSecond);

// The observed-range texts: format(minimum) and format(maximum), "—" each without values.
std::pair<QString, QString> observedRange(const std::vector<double>& values, const Format& format);

// The spoken summary of a scalar chart: "<label>. Scale <scale>. Observed minimum <min>,
// maximum <max>", with "unavailable" standing for a missing value.
QString scalarSummary(const QString& label, const QString& scale, const std::vector<double>& values,
                      const Format& format);

} // namespace quarno::TirelChartTexts
