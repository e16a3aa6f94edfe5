/*
 * Checks the rules behind the drawn charts: how the scale is chosen, which points get a dot, how
 * values and times are worded, and where grid lines and axis labels go. Most tests call static
 * functions with small tables of input. The last ones build the chart widgets and read their axes
 * and tiles, so they also show that the widgets apply those same rules. Missing, infinite and NaN
 * values run through the whole set, since samples may contain them.
 */
#include "QuarnoTestSupport/QtPrinting.h"
#include "ScopedTimeZone.h"

#include "QuarnoTirel/Visuals/TirelChartGrid.h"
#include "QuarnoTirel/Visuals/TirelChartScale.h"
#include "QuarnoTirel/Visuals/TirelChartTexts.h"
#include "QuarnoTirel/Visuals/TirelMetricTile.h"
#include "QuarnoTirel/Visuals/TirelRateHistory.h"
#include "QuarnoTirel/Visuals/TirelScalarHistory.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace quarno;

namespace {

const QDateTime start(QDate(2026, 12, 31), QTime(10, 0), Qt::UTC);
// The window lasts 900 seconds, which is where the end label 10:15:00 further down comes from.
const TirelDateRange window{start, start.addSecs(900)};
constexpr double inf = std::numeric_limits<double>::infinity();
const double notANumber = std::nan("");

// Builds a series from values and run numbers. The ids count up from 0 and the points lie two
// seconds apart, so a test need state only what it is about.
std::vector<TirelHistoryPoint> points(std::vector<std::pair<double, int>> valuesAndRuns) {
    std::vector<TirelHistoryPoint> result;
    int id = 0;
    for (const auto& [value, run] : valuesAndRuns) {
        result.push_back({id, start.addSecs(2 * id), value, run});
        ++id;
    }
    return result;
}

// Prints without decimals, so 12.4 becomes "12%". The axis tests below depend on this rounding.
QString percent(double value) { return QString::asprintf("%.0f%%", value); }

} // namespace

TEST(ChartScale, ScalarMaximumIsFiniteAndAtLeastOne) {
    // Anything below 1 and anything that is not finite becomes 1, so the scale can be divided by.
    // Infinity is not cut to some large number but treated like a missing value.
    const std::vector<std::pair<double, double>> cases{{0.5, 1}, {inf, 1},   {-inf, 1}, {notANumber, 1},
                                                       {-5, 1},  {100, 100}, {1, 1}};
    for (const auto& [maximum, expected] : cases)
        EXPECT_EQ(TirelChartScale::scalarMaximum(maximum), expected) << maximum;
}

TEST(ChartScale, RateMaximumIsTheLargestValueOfBothSeriesAndAtLeastOneKibibyte) {
    EXPECT_EQ(TirelChartScale::rateMaximum({}, {}), 1024);
    EXPECT_EQ(TirelChartScale::rateMaximum(points({{0, 0}, {0, 0}}), {}), 1024);
    EXPECT_EQ(TirelChartScale::rateMaximum(points({{10, 0}}), points({{300, 0}, {20, 0}})), 1024);
    // Both series share one scale: of 10, 3000 and 20 the largest wins, because it exceeds the
    // floor of 1024. In the line above, 300 does not, and the floor stays.
    EXPECT_EQ(TirelChartScale::rateMaximum(points({{10, 0}}), points({{3000, 0}, {20, 0}})), 3000);
    // A NaN at the front must not stick as the maximum, as comparisons with it are false.
    EXPECT_EQ(TirelChartScale::rateMaximum(points({{notANumber, 0}, {4200, 0}}), {}), 4200);
}

TEST(ChartScale, DotsMarkIsolatedRunsAndTheLastPoint) {
    struct Case {
        // The pairs are value and run; the expected numbers are indices into the series. In the
        // last case index 0 gets no dot, because it shares run 3 with index 2, although its direct
        // neighbour is in another run. Index 2 is dotted for being last.
        std::vector<std::pair<double, int>> series;
        std::vector<std::size_t> dotted;
    };
    const std::vector<Case> cases{
        {{}, {}},
        {{{5, 0}}, {0}},                                    // a single point: isolated and last
        {{{1, 0}, {2, 0}, {3, 0}, {4, 1}}, {3}},            // a line, then a lone point
        {{{1, 0}, {2, 0}, {3, 1}, {4, 2}, {5, 2}}, {2, 4}}, // a lone point between runs, and the last
        {{{1, 3}, {2, 1}, {3, 3}}, {1, 2}},                 // run 1 is isolated even out of order
    };
    for (const Case& c : cases) EXPECT_EQ(TirelChartScale::dotted(points(c.series)), c.dotted);
}

TEST(ChartScale, ObservedRangeSkipsValuesThatAreNotNumbers) {
    EXPECT_FALSE(TirelChartScale::observed({}).has_value());
    EXPECT_FALSE(TirelChartScale::observed({notANumber}).has_value());
    // Negative values do count here, unlike in the texts for rates: of 3, -2 and 7 the range is -2
    // to 7.
    EXPECT_EQ(TirelChartScale::observed({notANumber, 3, -2, 7}), (std::pair{-2.0, 7.0}));
}

TEST(ChartTexts, RatesAreWholeDecimalBytesPerSecond) {
    // Fractions of a byte are cut off, so 1.9 is "1 byte/s", in the singular. Larger units are
    // rounded: 1500 gives "2 kB/s". Minus zero is not negative and shows as 0. The value 1e30 is
    // limited to the largest signed 64-bit number, about 9.22337e18 bytes, which reads 9223.37 PB.
    const std::vector<std::pair<std::optional<double>, QString>> cases{
        {std::nullopt, QStringLiteral("—")}, {notANumber, QStringLiteral("—")},      {inf, QStringLiteral("—")},
        {-1, QStringLiteral("—")},           {-0.0, QStringLiteral("0 bytes/s")},    {0.5, QStringLiteral("0 bytes/s")},
        {1.9, QStringLiteral("1 byte/s")},   {999, QStringLiteral("999 bytes/s")},   {1500, QStringLiteral("2 kB/s")},
        {4.2e6, QStringLiteral("4.2 MB/s")}, {1e30, QStringLiteral("9223.37 PB/s")},
    };
    // The -99 only stands in for a missing rate in the failure message.
    for (const auto& [rate, text] : cases) EXPECT_EQ(TirelChartTexts::rate(rate), text) << rate.value_or(-99);
}

TEST(ChartTexts, TimesFollowTheLocaleClock) {
    const QDateTime afternoon(QDate(2026, 12, 31), QTime(15, 4, 5), Qt::UTC);
    EXPECT_EQ(TirelChartTexts::time(afternoon, QLocale::c()), QStringLiteral("15:04:05"));
    EXPECT_EQ(TirelChartTexts::time(afternoon, QLocale(QLocale::English, QLocale::UnitedStates)),
              QStringLiteral("3:04:05 PM"));
    EXPECT_EQ(TirelChartTexts::time(afternoon, QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("15:04:05"));
}

TEST(ChartTexts, TimesAreShownInTheDesktopsZone) {
    // The zone is restored when the object goes out of scope, so the tests that expect UTC are not
    // affected.
    const test::ScopedTimeZone zone("America/New_York");
    const QDateTime afternoon(QDate(2026, 12, 31), QTime(15, 4, 5), Qt::UTC);
    EXPECT_EQ(TirelChartTexts::time(afternoon, QLocale::c()), QStringLiteral("10:04:05"));
    // The same instant expressed in Tokyo time gives the same text: the desktop's zone decides,
    // not the zone the value carries.
    EXPECT_EQ(TirelChartTexts::time(afternoon.toTimeZone(QTimeZone("Asia/Tokyo")), QLocale::c()),
              QStringLiteral("10:04:05"));
    // In July New York is four hours behind UTC instead of five, so the offset must be taken for
    // the date shown and not for today.
    const QDateTime summer(QDate(2026, 7, 1), QTime(15, 4, 5), Qt::UTC);
    EXPECT_EQ(TirelChartTexts::time(summer, QLocale::c()), QStringLiteral("11:04:05")) << "daylight saving";
}

TEST(ChartTexts, ObservedRangeAndSummaryWithAndWithoutValues) {
    // Without values both ends are a dash, while the spoken summary below says "unavailable", as a
    // dash alone is of little use when read aloud.
    EXPECT_EQ(TirelChartTexts::observedRange({}, percent), (std::pair{QStringLiteral("—"), QStringLiteral("—")}));
    EXPECT_EQ(TirelChartTexts::observedRange({40, 12.4, 99}, percent),
              (std::pair{QStringLiteral("12%"), QStringLiteral("99%")}));
    EXPECT_EQ(TirelChartTexts::scalarSummary(QStringLiteral("CPU"), QStringLiteral("0–100%"), {}, percent),
              QStringLiteral("CPU. Scale 0–100%. Observed minimum unavailable, maximum unavailable"));
    EXPECT_EQ(TirelChartTexts::scalarSummary(QStringLiteral("CPU"), QStringLiteral("0–100%"), {40, 12.4}, percent),
              QStringLiteral("CPU. Scale 0–100%. Observed minimum 12%, maximum 40%"));
}

TEST(ChartGrid, LinesEvery16PointsIncludingTheFarEdge) {
    // For a width of 100 the last line is at 96, as 112 would lie outside. A width of 32 has a
    // line at exactly 32, so the far edge is included.
    const TirelChartGrid::Lines grid = TirelChartGrid::lines(100, 40);
    EXPECT_EQ(grid.x, (std::vector<double>{0, 16, 32, 48, 64, 80, 96}));
    EXPECT_EQ(grid.y, (std::vector<double>{0, 16, 32}));
    EXPECT_EQ(TirelChartGrid::lines(32, 0).x, (std::vector<double>{0, 16, 32}));
}

TEST(ChartAxes, ScalarTicksAreLabelledOnTheScaleAndOnlyTheEndTimesShow) {
    struct Case {
        double maximum;
        QStringList labels;
    };
    // The maximum passes through the scale rule first: 0.5 and NaN both become 1. The ticks are
    // then 0, 0.5 and 1, and the middle one is rounded to "1%", which is why that label appears
    // twice.
    const std::vector<Case> cases{{100, {"0%", "50%", "100%"}},
                                  {0.5, {"0%", "1%", "1%"}},
                                  {notANumber, {"0%", "1%", "1%"}},
                                  {400, {"0%", "200%", "400%"}}};
    for (const Case& c : cases) {
        TirelScalarHistory chart({points({{1, 0}}), window, c.maximum, {QColor(), QColor()}, "CPU", "0–100%", percent});
        EXPECT_EQ(chart.axes().yLabels(), c.labels) << c.maximum;
    }
    TirelScalarHistory chart({{}, window, 100, {QColor(), QColor()}, "CPU", "0–100%", percent});
    // The middle tick keeps an empty label instead of being left out, so labels and ticks still
    // match by position.
    EXPECT_EQ(chart.axes().xLabels(), (QStringList{"10:00:00", "", "10:15:00"}));
}

TEST(ChartAxes, RateTicksAreLabelledAsRatesOfTheLargestValue) {
    const auto labels = [](std::vector<TirelHistoryPoint> first, std::vector<TirelHistoryPoint> second) {
        TirelRateHistory chart({std::move(first),
                                std::move(second),
                                window,
                                "Receive",
                                "Send",
                                {},
                                {},
                                {QColor(), QColor()},
                                {QColor(), QColor()},
                                TirelRateHistory::Style::bars});
        return chart.axes().yLabels();
    };
    // With zeros only, the floor of 1024 applies and the ticks are 0, 512 and 1024. The labels use
    // decimal units, so 1024 reads "1 kB/s".
    EXPECT_EQ(labels(points({{0, 0}, {0, 0}}), {}), (QStringList{"0 bytes/s", "512 bytes/s", "1 kB/s"}));
    // The maximum comes from the second series: 8000, with 4000 in the middle.
    EXPECT_EQ(labels(points({{2000, 0}}), points({{8000, 0}})), (QStringList{"0 bytes/s", "4 kB/s", "8 kB/s"}));
}

TEST(RateChart, TilesShowTheCurrentRatesAndFollowNewContent) {
    const DynamicColor none{QColor(), QColor()};
    // Both histories are empty, so the tile values can come only from the current rates passed in.
    // NaN, and below a negative and an infinite rate, show a dash.
    TirelRateHistory chart(
        {{}, {}, window, "Receive", "Send", 1500, notANumber, none, none, TirelRateHistory::Style::bars});
    EXPECT_EQ(chart.tileA()->value(), QStringLiteral("2 kB/s"));
    EXPECT_EQ(chart.tileB()->value(), QStringLiteral("—"));
    chart.setContent({{}, {}, window, "Receive", "Send", -3, inf, none, none, TirelRateHistory::Style::bars});
    EXPECT_EQ(chart.tileA()->value(), QStringLiteral("—"));
    EXPECT_EQ(chart.tileB()->value(), QStringLiteral("—"));
    chart.setContent({{}, {}, window, "Read", "Write", 0, 1, none, none, TirelRateHistory::Style::lines});
    EXPECT_EQ(chart.tileA()->title(), QStringLiteral("Read"));
    EXPECT_EQ(chart.tileB()->value(), QStringLiteral("1 byte/s"));
    // Two changes of content must not leave extra tiles behind in the widget.
    EXPECT_EQ(chart.findChildren<TirelMetricTile*>().size(), 2);
}
