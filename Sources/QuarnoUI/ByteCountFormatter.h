#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>

namespace quarno {

// The one way the app writes byte counts. Decimal (disk and file sizes): powers of 1000,
// "kB" … "PB"; binary (memory): powers of 1024, "KiB" … "PiB". Below one unit the exact
// count in bytes; above, the largest unit the value reaches, with 0 decimals for k, 1 for M
// and 2 beyond, trailing zeros dropped, ties rounded away from zero, and a value that
// rounds up to a full 1000 (1024) written in the next unit.
class ByteCountFormatter {
public:
    enum class Style { decimal, binary };

    static QString string(std::uint64_t bytes, Style style, const QLocale& locale = QLocale());
    // The same count followed by "/s".
    static QString rate(std::uint64_t bytesPerSecond, Style style, const QLocale& locale = QLocale());
};

} // namespace quarno
