#include "QuarnoUI/ByteCountFormatter.h"

#include <QCoreApplication>

#include <array>

namespace quarno {

namespace {

// Exact products of a 64-bit count and a power of ten.
__extension__ typedef unsigned __int128 Wide;

constexpr std::array<const char*, 5> decimalUnits{"kB", "MB", "GB", "TB", "PB"};
constexpr std::array<const char*, 5> binaryUnits{"KiB", "MiB", "GiB", "TiB", "PiB"};
constexpr std::array<int, 5> decimalsPerUnit{0, 1, 2, 2, 2};

} // namespace

QString ByteCountFormatter::string(std::uint64_t bytes, Style style, const QLocale& locale) {
    const Wide base = style == Style::decimal ? 1000 : 1024;
    const auto& units = style == Style::decimal ? decimalUnits : binaryUnits;
    if (bytes < base)
        //: a size below one kilobyte; %1 the number in the locale's digits
        return QCoreApplication::translate("ByteCountFormatter", "%1 bytes", nullptr, int(bytes))
            .arg(locale.toString(qulonglong(bytes)));

    size_t unit = 0;
    Wide divisor = base;
    while (unit + 1 < units.size() && Wide(bytes) >= divisor * base) {
        divisor *= base;
        ++unit;
    }
    // The value in units of 10^-decimals, rounded half away from zero, all in exact integers.
    Wide scale = 1;
    for (int i = 0; i < decimalsPerUnit[unit]; ++i) scale *= 10;
    Wide scaled = (Wide(bytes) * scale * 2 + divisor) / (divisor * 2);
    if (unit + 1 < units.size() && scaled >= base * scale) {
        ++unit;
        divisor *= base;
        scale = 1;
        for (int i = 0; i < decimalsPerUnit[unit]; ++i) scale *= 10;
        scaled = (Wide(bytes) * scale * 2 + divisor) / (divisor * 2);
    }

    const auto whole = static_cast<qulonglong>(scaled / scale);
    Wide fraction = scaled % scale;
    int digits = decimalsPerUnit[unit];
    while (digits > 0 && fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    QString text = locale.toString(whole);
    if (digits > 0) {
        // In the locale's own digits, like the whole part.
        QString tail = locale.toString(qulonglong(fraction));
        while (tail.size() < digits) tail.prepend(locale.zeroDigit());
        text += locale.decimalPoint() + tail;
    }
    return text + u' ' + QLatin1StringView(units[unit]);
}

QString ByteCountFormatter::rate(std::uint64_t bytesPerSecond, Style style, const QLocale& locale) {
    return string(bytesPerSecond, style, locale) + QStringLiteral("/s");
}

} // namespace quarno
