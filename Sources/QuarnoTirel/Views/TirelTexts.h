#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace quarno::TirelTexts {

// The text standing for a missing number.
QString dash();

// A byte rate in binary units followed by "/s"; "—" when absent, not finite or negative.
QString rate(std::optional<double> bytesPerSecond);

// "%.1f%%" and "%.0f%%" (exact halves round to even); "—" when absent or not finite.
// A value that rounds to zero never prints a minus sign.
QString percent1(std::optional<double> value);
QString percent0(std::optional<double> value);

// printf-style formatting of one number with the minus sign dropped from a zero result.
QString number(const char* format, double value);

// Byte counts with the app's formatter, capped at the largest signed 64-bit value; "—"
// when absent.
QString binaryBytes(std::optional<std::uint64_t> bytes);
QString decimalBytes(std::optional<std::uint64_t> bytes);

} // namespace quarno::TirelTexts
