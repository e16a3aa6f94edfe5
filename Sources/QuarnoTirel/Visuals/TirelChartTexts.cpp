/*
 * Turns dates, byte rates and observed ranges into the text of a chart, for display and for
 * speech. The clock style comes from the locale, and the width of the window picks how much of the
 * date is written. The range texts take their minimum and maximum from TirelChartScale::observed
 * and leave the number format to the caller's function.
 */
#include "QuarnoTirel/Visuals/TirelChartTexts.h"

#include <QCoreApplication>

#include "QuarnoTirel/Visuals/TirelChartScale.h"
#include "QuarnoUI/ByteCountFormatter.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace quarno::TirelChartTexts {

namespace {

const QString missing = QStringLiteral("—");

// Tells a 12-hour clock by the AM/PM marker in the short time format: "h:mm AP" has an "a",
// "HH:mm" has none.
bool usesTwelveHours(const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::ShortFormat);
    return format.contains(u'a', Qt::CaseInsensitive);
}

} // namespace

QString time(const QDateTime& date, const QLocale& locale) {
    return locale.toString(date.toLocalTime(),
                           usesTwelveHours(locale) ? QStringLiteral("h:mm:ss AP") : QStringLiteral("HH:mm:ss"));
}

QString time(const QDateTime& date, const TirelDateRange& domain, const QLocale& locale) {
    // Both limits belong to the shorter text: a window of exactly 3 hours still shows seconds, and
    // one of exactly 26 hours still leaves the date out.
    const qint64 width = domain.lower.secsTo(domain.upper);
    if (width <= 3 * 3600) return time(date, locale);
    const bool twelve = usesTwelveHours(locale);
    if (width <= 26 * 3600)
        return locale.toString(date.toLocalTime(),
                               twelve ? QStringLiteral("ddd h:mm AP") : QStringLiteral("ddd HH:mm"));
    return locale.toString(date.toLocalTime(),
                           twelve ? QStringLiteral("ddd d MMM h:mm AP") : QStringLiteral("ddd d MMM HH:mm"));
}

QString rate(std::optional<double> bytesPerSecond) {
    if (!bytesPerSecond || !std::isfinite(*bytesPerSecond) || *bytesPerSecond < 0) return missing;
    constexpr double cap = 9223372036854775807.0; // rounds to 2^63
    // Converting a double beyond the integer's range is undefined, so rates from 2^63 up become
    // the largest signed 64-bit count instead.
    const std::uint64_t bytes = *bytesPerSecond >= cap
                                    ? static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                                    : static_cast<std::uint64_t>(*bytesPerSecond);
    return ByteCountFormatter::rate(bytes, ByteCountFormatter::Style::decimal);
}

std::pair<QString, QString> observedRange(const std::vector<double>& values, const Format& format) {
    const auto range = TirelChartScale::observed(values);
    if (!range) return {missing, missing};
    return {format(range->first), format(range->second)};
}

QString scalarSummary(const QString& label, const QString& scale, const std::vector<double>& values,
                      const Format& format) {
    const auto range = TirelChartScale::observed(values);
    const QString unavailable = QCoreApplication::translate("TirelChartTexts", "unavailable", "an observed value");
    // One arg call with all four texts fills the markers in a single pass, so a "%2" inside the
    // label stays as it is.
    return QCoreApplication::translate("TirelChartTexts", "%1. Scale %2. Observed minimum %3, maximum %4",
                                       "a chart, its scale and its observed range")
        .arg(label, scale, range ? format(range->first) : unavailable, range ? format(range->second) : unavailable);
}

} // namespace quarno::TirelChartTexts
