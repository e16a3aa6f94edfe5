/*
 * Checks what a screen reader gets from the charts, at two levels. The first tests build a
 * TirelChartAccessibility by hand and inspect the descriptor it makes: series split into runs,
 * axes, and labels. The later ones create real chart widgets and ask Qt for their accessible
 * interface, whose name, description and children must tell the same story. The last test covers
 * the widgets that are hidden from assistive technology.
 */
#include "QuarnoTestSupport/QtPrinting.h"
#include "ScopedTimeZone.h"

#include "QuarnoPlatform/AccessibilitySettings.h"
#include "QuarnoTirel/Visuals/TirelCanvas.h"
#include "QuarnoTirel/Visuals/TirelChartAccessibility.h"
#include "QuarnoTirel/Visuals/TirelChartGrid.h"
#include "QuarnoTirel/Visuals/TirelMeter.h"
#include "QuarnoTirel/Visuals/TirelRateHistory.h"
#include "QuarnoTirel/Visuals/TirelScalarHistory.h"

#include <QAccessible>

#include <gtest/gtest.h>

using namespace quarno;

namespace {

// Labels follow the desktop's zone, so the tests that set no zone and expect 10:00 need a process
// whose local time equals UTC on this date.
const QDateTime start(QDate(2026, 12, 31), QTime(10, 0), Qt::UTC);
const TirelDateRange window{start, start.addSecs(900)};

// The last argument is the run. In a continuous series, points with the same run number belong to
// one unbroken stretch.
TirelHistoryPoint at(int id, int seconds, double value, int run) { return {id, start.addSecs(seconds), value, run}; }

QString bytes(double value) { return QString::number(value) + QStringLiteral(" B"); }

// Reduces a descriptor to the name and point count of its series, in order, so that one comparison
// covers how the series were split.
std::vector<std::pair<QString, std::size_t>> shape(const TirelChartDescriptor& descriptor) {
    std::vector<std::pair<QString, std::size_t>> result;
    for (const auto& series : descriptor.series) result.emplace_back(series.name, series.points.size());
    return result;
}

} // namespace

TEST(ChartAccessibility, ContinuousSeriesSplitIntoRunsInAscendingOrder) {
    // The runs are 3, 1, 3. Points are grouped by run number, not by adjacency: run 1 comes first
    // with the value 20, then run 3 with 10 and 30, although another point lies between them.
    const TirelChartAccessibility chart{"Memory",
                                        window,
                                        0,
                                        100,
                                        {0, 50, 100},
                                        bytes,
                                        {{"Used", {at(0, 0, 10, 3), at(1, 2, 20, 1), at(2, 4, 30, 3)}, true}}};
    const TirelChartDescriptor descriptor = chart.makeChartDescriptor();
    ASSERT_EQ(descriptor.series.size(), 2u);
    EXPECT_EQ(descriptor.series[0].points.size(), 1u);
    EXPECT_EQ(descriptor.series[0].points[0].y, 20);
    EXPECT_EQ(descriptor.series[1].points.size(), 2u);
    EXPECT_EQ(descriptor.series[1].points[1].label, QStringLiteral("Used, 10:00:04, 30 B"));
    EXPECT_TRUE(descriptor.series[1].continuous);
    // Positions on the x axis are whole seconds since the epoch, the same unit as the gridlines of
    // the time axis.
    EXPECT_EQ(descriptor.series[1].points[0].x, static_cast<double>(start.toSecsSinceEpoch()));
}

TEST(ChartAccessibility, TimesAreSpokenInTheDesktopsZone) {
    // The zone has to be in force before the descriptor is made, as the labels are built there.
    // New York is five hours behind UTC in December, so 10:00:04 becomes 05:00:04 and the window's
    // end at 10:15 becomes 05:15.
    const test::ScopedTimeZone zone("America/New_York");
    const TirelChartAccessibility chart{
        "CPU", window, 0, 100, {0, 50, 100}, bytes, {{"User", {at(0, 4, 30, 0)}, false}}};
    const TirelChartDescriptor descriptor = chart.makeChartDescriptor();
    EXPECT_EQ(descriptor.series.at(0).points.at(0).label, QStringLiteral("User, 05:00:04, 30 B"));
    EXPECT_EQ(descriptor.xAxis.valueDescription(descriptor.xAxis.upper), QStringLiteral("05:15:00"));
}

TEST(ChartAccessibility, EmptySeriesAddNothingAndSameNamesRepeat) {
    // "Receive" has no points and disappears. The first "Send" is continuous with runs 0, 1 and 2,
    // which gives three series of one point; the second is not continuous and stays one series.
    // That makes four entries with the same name.
    const TirelChartAccessibility chart{"Receive / Send",
                                        window,
                                        0,
                                        1,
                                        {0, 0.5, 1},
                                        bytes,
                                        {{"Receive", {}, true},
                                         {"Send", {at(0, 0, 1, 0), at(1, 2, 1, 1), at(2, 4, 1, 2)}, true},
                                         {"Send", {at(3, 6, 1, 0)}, false}}};
    EXPECT_EQ(shape(chart.makeChartDescriptor()),
              (std::vector<std::pair<QString, std::size_t>>{{"Send", 1}, {"Send", 1}, {"Send", 1}, {"Send", 1}}));
}

TEST(ChartAccessibility, AxesDescribeTheWindowAndTheScale) {
    const TirelChartAccessibility chart{"CPU", window, 0, 100, {0, 50, 100}, bytes, {}};
    const TirelChartDescriptor descriptor = chart.makeChartDescriptor();
    const double lower = static_cast<double>(start.toSecsSinceEpoch());
    EXPECT_EQ(descriptor.title, QStringLiteral("CPU"));
    EXPECT_FALSE(descriptor.summary.has_value());
    EXPECT_EQ(descriptor.xAxis.title, QStringLiteral("Time"));
    // The gridlines sit at the start, the middle and the end of the window of 900 seconds, hence
    // the 450.
    EXPECT_EQ(descriptor.xAxis.gridlines, (std::vector<double>{lower, lower + 450, lower + 900}));
    EXPECT_EQ(descriptor.yAxis.title, QStringLiteral("CPU"));
    EXPECT_EQ(descriptor.yAxis.upper, 100);
    EXPECT_EQ(descriptor.yAxis.gridlines, (std::vector<double>{0, 50, 100}));
    EXPECT_EQ(descriptor.yAxis.valueDescription(50), QStringLiteral("50 B"));

    // An update replaces the title and drops the old series, but must leave a summary that was set
    // elsewhere.
    TirelChartDescriptor existing;
    existing.summary = QStringLiteral("kept");
    existing.series.push_back({"old", true, {}});
    chart.updateChartDescriptor(existing);
    EXPECT_EQ(existing.title, QStringLiteral("CPU"));
    EXPECT_TRUE(existing.series.empty());
    EXPECT_EQ(existing.summary, QStringLiteral("kept"));
}

TEST(ChartAccessibility, RateSeriesAreContinuousOnlyAsLines) {
    // Two runs, of two points and one point, are used for both directions. As lines they give 2 ×
    // 2 = 4 series; as bars the runs are not split and there are 2.
    const std::vector<TirelHistoryPoint> runs{at(0, 0, 5, 0), at(1, 2, 6, 0), at(2, 10, 7, 1)};
    for (const auto style : {TirelRateHistory::Style::bars, TirelRateHistory::Style::lines}) {
        TirelRateHistory chart(
            {runs, runs, window, "Read", "Write", 7, 7, {QColor(), QColor()}, {QColor(), QColor()}, style});
        const TirelChartDescriptor descriptor = chart.chartAccessibility().makeChartDescriptor();
        const bool lines = style == TirelRateHistory::Style::lines;
        EXPECT_EQ(descriptor.title, QStringLiteral("Read / Write"));
        EXPECT_EQ(descriptor.series.size(), lines ? 4u : 2u);
        EXPECT_EQ(descriptor.series[0].continuous, lines);
        EXPECT_EQ(descriptor.yAxis.upper, 1024) << "the drawn scale, at least 1 KiB/s";
        EXPECT_EQ(descriptor.series[0].points[0].label, QStringLiteral("Read, 10:00:00, 5 bytes/s"));
    }
}

TEST(ChartAccessibility, ChartsAreReadAsOneElementWithTheirDescription) {
    // Without readings the name still has to state the scale, and the description still gives the
    // time window and the range. Only the observed values become "unavailable".
    TirelScalarHistory empty({{}, window, 100, {QColor(), QColor()}, "CPU", "0–100%", bytes});
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&empty);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Name),
              QStringLiteral("CPU. Scale 0–100%. Observed minimum unavailable, maximum unavailable"));
    EXPECT_EQ(face->text(QAccessible::Description),
              QStringLiteral("Time from 10:00:00 to 10:15:00. CPU from 0 B to 100 B. No readings."));

    TirelScalarHistory chart(
        {{at(0, 0, 5, 0), at(1, 2, 9, 0)}, window, 100, {QColor(), QColor()}, "CPU", "0–100%", bytes});
    face = QAccessible::queryAccessibleInterface(&chart);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("CPU. Scale 0–100%. Observed minimum 5 B, maximum 9 B"));
    EXPECT_TRUE(face->text(QAccessible::Description)
                    .endsWith(QStringLiteral("CPU: 2 readings, first CPU, 10:00:00, 5 B, latest CPU, 10:00:02, 9 B.")));
}

TEST(ChartAccessibility, ChartsOfferTheirSeriesAndPointsToExplore) {
    // "Read" has the runs 0 and 1 and "Write" has a single run, so the chart offers three series.
    // Their points are one level further down.
    TirelRateHistory chart({{at(0, 0, 5, 0), at(1, 2, 6, 0), at(2, 10, 7, 1)},
                            {at(3, 0, 1, 0)},
                            window,
                            "Read",
                            "Write",
                            7,
                            1,
                            {QColor(), QColor()},
                            {QColor(), QColor()},
                            TirelRateHistory::Style::lines});
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&chart);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Chart);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Read / Write: Read 7 bytes/s, Write 1 byte/s"));
    ASSERT_EQ(face->childCount(), 3); // Read run 0, Read run 1, Write run 0: the tiles are not separate elements
    QAccessibleInterface* series = face->child(0);
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(series->role(), QAccessible::Grouping);
    EXPECT_EQ(series->text(QAccessible::Name), QStringLiteral("Read"));
    // Assistive technology walks the tree in both directions, so parent and index have to agree
    // with the child that was handed out.
    EXPECT_EQ(series->parent(), face);
    EXPECT_EQ(face->indexOfChild(series), 0);
    ASSERT_EQ(series->childCount(), 2);
    EXPECT_EQ(series->child(1)->text(QAccessible::Name), QStringLiteral("Read, 10:00:02, 6 bytes/s"));
    EXPECT_EQ(series->indexOfChild(series->child(1)), 1);

    // New content is what the same faces read; a series that is gone reads as invalid.
    chart.setContent({{at(0, 0, 9, 0)},
                      {},
                      window,
                      "Read",
                      "Write",
                      9,
                      {},
                      {QColor(), QColor()},
                      {QColor(), QColor()},
                      TirelRateHistory::Style::lines});
    // The interfaces fetched before setContent are used again on purpose: they must read the
    // present content, not a copy from the time they were created.
    EXPECT_EQ(face->childCount(), 1);
    EXPECT_EQ(face->child(0)->child(0)->text(QAccessible::Name), QStringLiteral("Read, 10:00:00, 9 bytes/s"));
    // The first series now has one point, so its old second child is gone. Both a null pointer and
    // an interface that reports itself invalid are accepted.
    EXPECT_FALSE(series->child(1) != nullptr && series->child(1)->isValid());
}

TEST(ChartAccessibility, MetersGridsAndCanvasesAreNotRead) {
    TirelMeter meter(50, 100, DynamicColor(Qt::red, Qt::red), 6);
    TirelChartGrid grid;
    AccessibilitySettings settings;
    TirelCanvas canvas(settings);
    // Qt supplies an interface for these widgets as well, so being ignored has to show in its
    // state: invisible and without a name.
    for (QWidget* widget : std::initializer_list<QWidget*>{&meter, &grid, &canvas}) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(face, nullptr);
        EXPECT_TRUE(face->state().invisible) << widget->metaObject()->className();
        EXPECT_TRUE(face->text(QAccessible::Name).isEmpty());
    }
}
