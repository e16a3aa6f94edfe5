/*
 * Turns optional measurements into display text, with a dash wherever there is no usable value.
 * Percentages are put together from two parts: number formats the digits for the locale, and
 * percentAffixes supplies what the locale writes before and after them, read from ICU once per
 * locale name and then kept in a map behind a mutex. Byte counts and rates are capped first and
 * then handed to ByteCountFormatter.
 */
#include "QuarnoTirel/Views/TirelTexts.h"

#include "QuarnoUI/ByteCountFormatter.h"

#include <unicode/unum.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace quarno::TirelTexts {

namespace {

constexpr std::uint64_t largestSigned = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
// The largest double below 2^63: every value up to it converts to a 64-bit integer.
constexpr double largestRate = 9223372036854774784.0;

// A count above the signed range is shown as the cap rather than refused: 2^64 - 1 is formatted as
// 2^63 - 1.
QString bytes(std::optional<std::uint64_t> value, ByteCountFormatter::Style style) {
    if (!value) return dash();
    return ByteCountFormatter::string(std::min(*value, largestSigned), style);
}

struct PercentAffixes {
    QString prefix;
    QString suffix = QStringLiteral("%");
};

// The text before and after the number in the locale's percent pattern (CLDR's, through
// ICU): "#,##0%" in English, "#,##0\u00A0%" in German, "%#,##0" in Turkish. The sign is the
// locale's own.
PercentAffixes readPercentAffixes(const QLocale& locale) {
    // Each early return below hands back these defaults, no prefix and a plain "%", so a failed
    // lookup still gives a readable percentage.
    PercentAffixes affixes;
    if (locale.language() == QLocale::C) return affixes;
    // ICU calls do nothing when handed a status that already holds an error, so it must start as
    // U_ZERO_ERROR.
    UErrorCode status = U_ZERO_ERROR;
    UNumberFormat* format = unum_open(UNUM_PERCENT, nullptr, 0, locale.name().toUtf8().constData(), nullptr, &status);
    if (U_FAILURE(status)) return affixes;
    UChar buffer[64];
    const int32_t length = unum_toPattern(format, false, buffer, 64, &status);
    // Closed before the status is looked at, so the format is released on the failure path too.
    unum_close(format);
    if (U_FAILURE(status) || length <= 0 || length > 64) return affixes;
    QString pattern = QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer), length);
    // A pattern may carry a second form for negative numbers after ";"; only the first is used, as
    // number writes the minus sign itself.
    pattern = pattern.section(QLatin1Char(';'), 0, 0);
    auto isDigit = [](QChar c) { return c == QLatin1Char('#') || c == QLatin1Char('0'); };
    qsizetype first = 0;
    while (first < pattern.size() && !isDigit(pattern[first])) ++first;
    qsizetype last = pattern.size() - 1;
    while (last > first && !isDigit(pattern[last])) --last;
    if (first == pattern.size() || !pattern.contains(QLatin1Char('%'))) return affixes;
    affixes.prefix = pattern.left(first).replace(QLatin1Char('%'), locale.percent());
    affixes.suffix = pattern.mid(last + 1).replace(QLatin1Char('%'), locale.percent());
    return affixes;
}

PercentAffixes percentAffixes(const QLocale& locale) {
    static std::mutex mutex;
    static std::map<QString, PercentAffixes> known;
    const std::lock_guard lock(mutex);
    const QString name = locale.language() == QLocale::C ? QStringLiteral("C") : locale.name();
    auto found = known.find(name);
    // Fallback affixes are stored like any others, so a locale ICU cannot serve is not tried
    // again. The caller gets a copy, made while the lock is still held.
    if (found == known.end()) found = known.emplace(name, readPercentAffixes(locale)).first;
    return found->second;
}

// The value is already in percent and is not multiplied: 12.5 gives "12.5%".
QString percent(const char* format, std::optional<double> value) {
    if (!value || !std::isfinite(*value)) return dash();
    const QLocale locale;
    const PercentAffixes affixes = percentAffixes(locale);
    return affixes.prefix + number(format, *value, locale) + affixes.suffix;
}

} // namespace

QString dash() { return QStringLiteral("—"); }

QString number(const char* format, double value, const QLocale& locale) {
    // One "%.Nf" conversion between literal text, "%%" standing for "%".
    const std::string_view pattern(format);
    const std::size_t at = pattern.find("%.");
    const std::size_t end = at == std::string_view::npos ? at : pattern.find('f', at);
    // Without a conversion the format comes back as it is and the value is not used.
    if (end == std::string_view::npos) return QString::fromUtf8(format);
    int precision = 0;
    // For "%.1f" this reads the "1" between "%." and "f". With nothing to read, as in "%.f", the
    // precision stays 0.
    std::from_chars(pattern.data() + at + 2, pattern.data() + end, precision);
    auto literal = [](std::string_view text) {
        return QString::fromUtf8(text.data(), qsizetype(text.size()))
            .replace(QStringLiteral("%%"), QStringLiteral("%"));
    };

    // Correctly rounded from the exact binary value, so exact halves go to even, as printf
    // does, and with no dependence on the C library's locale.
    char buffer[400];
    // The largest double has 309 digits before the point, so with sign and point 400 characters
    // leave room for 89 decimals. If the result does not fit, digits stays empty and only the
    // literal text is returned.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    std::string digits(buffer, result.ec == std::errc() ? result.ptr : buffer);
    // With one decimal, -0.04 arrives as "-0.0" and loses its sign; "-0.1" holds a nonzero digit
    // and keeps it.
    if (!digits.empty() && digits.front() == '-' && digits.find_first_not_of("-0.") == std::string::npos)
        digits.erase(0, 1);

    QString text;
    const bool latinDigits = locale.zeroDigit() == QLatin1String("0");
    // Characters are translated one at a time, so no group separators appear: 1234.5 is "1234,5"
    // in German.
    for (const char c : digits) {
        if (c == '.') {
            text += locale.decimalPoint();
        } else if (c == '-') {
            text += locale.negativeSign();
        } else if (latinDigits) {
            text += QLatin1Char(c);
        } else {
            text += locale.toString(c - '0');
        }
    }
    return literal(pattern.substr(0, at)) + text + literal(pattern.substr(end + 1));
}

QString rate(std::optional<double> bytesPerSecond) {
    if (!bytesPerSecond || !std::isfinite(*bytesPerSecond) || *bytesPerSecond < 0) return dash();
    // Converting a double outside the integer's range is undefined in C++, so the cap must come
    // before the cast. The cast drops the fraction: 1023.9 is passed on as 1023.
    const double capped = std::min(*bytesPerSecond, largestRate);
    return ByteCountFormatter::rate(static_cast<std::uint64_t>(capped), ByteCountFormatter::Style::binary);
}

QString percent1(std::optional<double> value) { return percent("%.1f", value); }
QString percent0(std::optional<double> value) { return percent("%.0f", value); }

QString percentRange(double lower, double upper) {
    const QLocale locale;
    const PercentAffixes affixes = percentAffixes(locale);
    // Built from number rather than percent0, which would put a percent sign on both ends.
    return affixes.prefix + number("%.0f", lower, locale) + QStringLiteral("–") + number("%.0f", upper, locale) +
           affixes.suffix;
}

QString binaryBytes(std::optional<std::uint64_t> value) { return bytes(value, ByteCountFormatter::Style::binary); }
QString decimalBytes(std::optional<std::uint64_t> value) { return bytes(value, ByteCountFormatter::Style::decimal); }

} // namespace quarno::TirelTexts
