/*
 * Checks the text made from byte counts and byte rates in decimal and binary units. Most of the
 * work is one table of inputs and exact outputs in the C locale; a second test adds the rate
 * suffix and locale separators. The calls are static, so rows share no state and their order does
 * not matter.
 */
#include "QuarnoUI/ByteCountFormatter.h"

#include "QuarnoTestSupport/QtPrinting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using quarno::ByteCountFormatter;
using Style = ByteCountFormatter::Style;

TEST(ByteCountFormatter, DecimalAndBinaryTables) {
    struct Case {
        std::uint64_t bytes;
        Style style;
        const char* expected;
    };
    // The rows fix the precision per unit: none up to kB, one digit for MB, two from GB up, with
    // trailing zeros dropped. Rounding comes before the unit is final: 999'950'000 is 999.95 MB,
    // rounds to 1000.0 MB and so reads 1 GB. PB is the last unit, so 1500 PB stays as it is.
    const Case cases[] = {
        {0, Style::decimal, "0 bytes"},
        {1, Style::decimal, "1 byte"},
        {2, Style::decimal, "2 bytes"},
        {999, Style::decimal, "999 bytes"},
        {1000, Style::decimal, "1 kB"},
        {1499, Style::decimal, "1 kB"},
        {1500, Style::decimal, "2 kB"}, // ties away from zero
        {999'499, Style::decimal, "999 kB"},
        {999'500, Style::decimal, "1 MB"}, // rounds up to 1000 kB: next unit
        {1'000'000, Style::decimal, "1 MB"},
        {1'050'000, Style::decimal, "1.1 MB"},
        {1'240'000, Style::decimal, "1.2 MB"},
        {999'950'000, Style::decimal, "1 GB"},
        {1'234'567'890, Style::decimal, "1.23 GB"},
        {1'205'000'000, Style::decimal, "1.21 GB"},
        {1'200'000'000, Style::decimal, "1.2 GB"},
        {2'000'000'000'000, Style::decimal, "2 TB"},
        {999'995'000'000'000, Style::decimal, "1 PB"},
        {1'500'000'000'000'000'000, Style::decimal, "1500 PB"},
        {std::numeric_limits<std::int64_t>::max(), Style::decimal, "9223.37 PB"},
        {std::numeric_limits<std::uint64_t>::max(), Style::decimal, "18446.74 PB"},
        {1023, Style::binary, "1023 bytes"},
        {1024, Style::binary, "1 KiB"},
        {1536, Style::binary, "2 KiB"},
        {1'000'000, Style::binary, "977 KiB"},
        {1'048'063, Style::binary, "1023 KiB"},
        {1'048'064, Style::binary, "1 MiB"}, // 1023.5 KiB rounds up to 1024
        {1'572'864, Style::binary, "1.5 MiB"},
        {8'589'934'592, Style::binary, "8 GiB"},
        {25'270'337'536, Style::binary, "23.53 GiB"},
        {1ull << 50, Style::binary, "1 PiB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ByteCountFormatter::string(c.bytes, c.style, QLocale::c()).toStdString(), c.expected) << c.bytes;
}

TEST(ByteCountFormatter, RatesAndLocaleSeparators) {
    EXPECT_EQ(ByteCountFormatter::rate(1'572'864, Style::binary, QLocale::c()), "1.5 MiB/s");
    EXPECT_EQ(ByteCountFormatter::rate(1, Style::decimal, QLocale::c()), "1 byte/s");
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(ByteCountFormatter::string(1'234'567'890, Style::decimal, german), "1,23 GB");
    // English groups thousands, so the same count that reads "1500 PB" in the C locale gains a
    // comma here.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(ByteCountFormatter::string(1'500'000'000'000'000'000, Style::decimal, english), "1,500 PB");
}
