#include "QuarnoTirel/Views/TirelTexts.h"

#include "QuarnoUI/ByteCountFormatter.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace quarno::TirelTexts {

namespace {

constexpr std::uint64_t largestSigned = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
// The largest double below 2^63: every value up to it converts to a 64-bit integer.
constexpr double largestRate = 9223372036854774784.0;

QString bytes(std::optional<std::uint64_t> value, ByteCountFormatter::Style style) {
    if (!value) return dash();
    return ByteCountFormatter::string(std::min(*value, largestSigned), style);
}

QString percent(const char* format, std::optional<double> value) {
    if (!value || !std::isfinite(*value)) return dash();
    return number(format, *value);
}

} // namespace

QString dash() { return QStringLiteral("—"); }

QString number(const char* format, double value) {
    // The C library's printf rounds exact halves to even; Qt's own asprintf does not.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    QString text = QString::fromLatin1(buffer);
    if (text.startsWith(QLatin1Char('-'))) {
        bool onlyZeros = true;
        for (const QChar c : text) {
            if (c.isDigit() && c != QLatin1Char('0')) onlyZeros = false;
        }
        if (onlyZeros) text.remove(0, 1);
    }
    return text;
}

QString rate(std::optional<double> bytesPerSecond) {
    if (!bytesPerSecond || !std::isfinite(*bytesPerSecond) || *bytesPerSecond < 0) return dash();
    const double capped = std::min(*bytesPerSecond, largestRate);
    return ByteCountFormatter::rate(static_cast<std::uint64_t>(capped), ByteCountFormatter::Style::binary);
}

QString percent1(std::optional<double> value) { return percent("%.1f%%", value); }
QString percent0(std::optional<double> value) { return percent("%.0f%%", value); }

QString binaryBytes(std::optional<std::uint64_t> value) { return bytes(value, ByteCountFormatter::Style::binary); }
QString decimalBytes(std::optional<std::uint64_t> value) { return bytes(value, ByteCountFormatter::Style::decimal); }

} // namespace quarno::TirelTexts
