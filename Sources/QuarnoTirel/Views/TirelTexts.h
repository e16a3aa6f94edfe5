#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>

namespace quarno::TirelTexts {

// The text standing for a missing number.
QString dash();

// A byte rate in binary units followed by "/s"; "—" when absent, not finite or negative.
QString rate(std::optional<double> bytesPerSecond);

// One or no decimals (exact halves round to even) with the locale's percent sign where the
// locale puts it: "12.5%" in English, "12,5 %" in German; "—" when absent or not finite.
// A value that rounds to zero never prints a minus sign.
QString percent1(std::optional<double> value);
QString percent0(std::optional<double> value);
// A scale of whole percentages, the sign once: "0–100%" in English, "0–100 %" in German.
QString percentRange(double lower, double upper);

// One "%.Nf" printf-style number between literal text ("%%" is "%"), rounded as printf
// rounds, in the locale's digits, decimal separator and minus sign; a zero result has no
// minus sign.
QString number(const char* format, double value, const QLocale& locale = QLocale());

// Byte counts with the app's formatter, capped at the largest signed 64-bit value; "—"
// when absent.
QString binaryBytes(std::optional<std::uint64_t> bytes);
QString decimalBytes(std::optional<std::uint64_t> bytes);

} // namespace quarno::TirelTexts
