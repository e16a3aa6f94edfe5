/*
 * Checks the arithmetic behind the gauges and the texts their widgets give to assistive
 * technologies. Tables of cases feed the plain geometry functions with missing, negative,
 * oversized and non-finite input, and the results must stay inside the drawn area. The widgets are
 * then built directly and asked for their arcs, texts and accessible names, without being shown.
 */
#include "QuarnoTestSupport/QtPrinting.h"

#include "QuarnoTirel/Visuals/TirelBlockTitle.h"
#include "QuarnoTirel/Visuals/TirelCapacityRing.h"
#include "QuarnoTirel/Visuals/TirelCoreInventory.h"
#include "QuarnoTirel/Visuals/TirelGaugeGeometry.h"
#include "QuarnoTirel/Visuals/TirelInfo.h"
#include "QuarnoTirel/Visuals/TirelMetricTile.h"
#include "QuarnoTirel/Visuals/TirelRadioRange.h"

#include <QAccessible>
#include <QLabel>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace quarno;
using namespace quarno::TirelGaugeGeometry;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
const double notANumber = std::nan("");

// A widget without an accessible interface gives an empty string, so the comparison fails instead
// of dereferencing null.
QString accessibleName(QWidget& widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&widget);
    return face ? face->text(QAccessible::Name) : QString();
}

} // namespace

TEST(Meter, FillsValueOverMaximumWithinTheTrack) {
    struct Case {
        std::optional<double> value;
        double maximum;
        double fraction;
    };
    // Values clamp to the track, so 150 of 100 fills it. An infinite value counts as no reading
    // and gives 0, not a full track. A maximum that is zero, negative or not finite gives 0 as
    // well.
    const std::vector<Case> cases{{50, 100, 0.5},       {150, 100, 1},      {-5, 100, 0}, {std::nullopt, 100, 0},
                                  {notANumber, 100, 0}, {inf, 100, 0},      {50, 0, 0},   {50, -10, 0},
                                  {50, inf, 0},         {50, notANumber, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(meterFraction(c.value, c.maximum), c.fraction) << c.value.value_or(-99) << " / " << c.maximum;
}

TEST(CapacityRing, BoundariesAreCumulativeSharesOfTheTotal) {
    struct Case {
        std::vector<double> segments;
        std::optional<double> total;
        std::vector<double> boundaries; // fraction(0…count)
    };
    // Each boundary is the running sum over the total, capped at 1: 70 and 50 of 100 give 0.7,
    // then 1. Negative and NaN segments add nothing, so their boundary repeats the one before.
    // Without a total the sums are capped as they are, hence 1 and 1.
    const std::vector<Case> cases{
        {{30, 50}, 100, {0, 0.3, 0.8}},           {{70, 50}, 100, {0, 0.7, 1}},
        {{0.2, 0.2}, 0.5, {0, 0.2, 0.4}}, // below a total of 1 the raw sums count
        {{30, -10, 20}, 100, {0, 0.3, 0.3, 0.5}}, {{30, notANumber, 20}, 100, {0, 0.3, 0.3, 0.5}},
        {{30, 50}, std::nullopt, {0, 1, 1}},
    };
    for (const Case& c : cases) {
        std::vector<double> boundaries;
        // There is one boundary more than there are segments, since k = 0 is the start of the
        // ring.
        for (std::size_t k = 0; k <= c.segments.size(); ++k) boundaries.push_back(ringFraction(c.segments, c.total, k));
        ASSERT_EQ(boundaries.size(), c.boundaries.size());
        for (std::size_t k = 0; k < boundaries.size(); ++k) EXPECT_NEAR(boundaries[k], c.boundaries[k], 1e-12) << k;
    }
}

TEST(CapacityRing, DrawsNoArcsWithoutAPositiveTotalAndIsReadAsLabelAndValue) {
    const DynamicColor color(Qt::red, Qt::red);
    // ringFraction still gives full shares for a missing total, so the ring itself has to leave
    // the arcs out.
    for (const std::optional<double> total :
         {std::optional<double>(), std::optional<double>(0), std::optional<double>(-4)}) {
        TirelCapacityRing ring({{30, color}}, total, "42%", "used");
        EXPECT_TRUE(ring.arcs().empty());
    }
    TirelCapacityRing ring({{30, color}, {50, color}}, 100, "80%", "used");
    ASSERT_EQ(ring.arcs().size(), 2u);
    EXPECT_DOUBLE_EQ(ring.arcs()[1].from, 0.3);
    EXPECT_DOUBLE_EQ(ring.arcs()[1].to, 0.8);
    EXPECT_EQ(accessibleName(ring), QStringLiteral("used: 80%"));
}

TEST(CoreInventory, CellsPerPhysicalCoreWrapIntoColumnsOfAtLeast14) {
    struct Case {
        double width;
        int physical;
        int count, columns, rows;
    };
    // The columns agree with 14-wide cells and gaps of 4: (260 + 4) / 18 gives 14, and (50 + 4) /
    // 18 gives 3. The count is held between 0 and 256, and 256 cells in 14 columns need 19 rows.
    // At least one column remains even at width 5.
    const std::vector<Case> cases{
        {260, 4, 4, 14, 1}, {260, 0, 0, 14, 0}, {260, -3, 0, 14, 0}, {260, 300, 256, 14, 19},
        {50, 8, 8, 3, 3},   {14, 2, 2, 1, 2},   {5, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        const CoreGrid grid = coreGrid(c.width, c.physical);
        EXPECT_EQ(grid.count, c.count) << c.width << " " << c.physical;
        EXPECT_EQ(grid.columns, c.columns) << c.width;
        EXPECT_EQ(grid.rows, c.rows) << c.width << " " << c.physical;
        EXPECT_GE(grid.cellWidth, 14 - 1e-9);
        if (grid.count > 0) {
            // A cell never shrinks below 14, so in a narrower space it may reach past the given
            // width.
            EXPECT_LE(grid.cell(grid.count - 1).right(), std::max(c.width, 14.0) + 1e-9);
        }
    }
    TirelCoreInventory inventory("Performance", 4, 8);
    EXPECT_EQ(inventory.countsText(), QStringLiteral("4 physical \u00B7 8 logical"));
    EXPECT_EQ(accessibleName(inventory), QStringLiteral("Performance, 4 physical \u00B7 8 logical"));
    // Three cells already take 42, so four cannot share one row at width 40.
    EXPECT_GT(inventory.heightForWidth(40), inventory.heightForWidth(400));
}

TEST(RadioRange, LevelsSitOnTheMinus130To0Scale) {
    // At width 130 one unit is one dBm, so -60 lies at 70 and -95 at 35. The dot's position is its
    // left edge, 5 before its level, while the span runs from level to level.
    const RadioBar bar = radioBar(130, -60, -95);
    EXPECT_DOUBLE_EQ(*bar.signalDot, 70 - 5);
    EXPECT_DOUBLE_EQ(*bar.noiseMarker, 35);
    ASSERT_TRUE(bar.span.has_value());
    EXPECT_DOUBLE_EQ(bar.span->left(), 35);
    EXPECT_DOUBLE_EQ(bar.span->width(), 35);
    EXPECT_EQ(bar.ticks, (std::vector<double>{0, 40, 80, 130}));

    // Level 0 lies at 260, and centring would put the dot at 255. It is held at 250 so that its
    // full width of 10 fits.
    EXPECT_DOUBLE_EQ(*radioBar(260, 0, std::nullopt).signalDot, 250);    // against the right end
    EXPECT_DOUBLE_EQ(*radioBar(260, -140, std::nullopt).signalDot, 0);   // against the left end
    EXPECT_DOUBLE_EQ(*radioBar(260, std::nullopt, -1).noiseMarker, 257); // stays inside
    // The span needs both levels.
    EXPECT_FALSE(radioBar(260, -60, std::nullopt).span.has_value());
    EXPECT_FALSE(radioBar(260, std::nullopt, std::nullopt).signalDot.has_value());

    TirelRadioRange range(-60, -95, DynamicColor(Qt::blue, Qt::blue));
    EXPECT_EQ(range.signalText(), QStringLiteral("Signal -60 dBm"));
    EXPECT_EQ(range.noiseText(), QStringLiteral("Noise -95 dBm"));
    range.setLevels(std::nullopt, std::nullopt);
    EXPECT_EQ(range.signalText(), QStringLiteral("Signal —"));
}

TEST(Tiles, AreReadAsTheirTexts) {
    TirelMetricTile tile("Receive", "4.2 MB/s");
    EXPECT_EQ(accessibleName(tile), QStringLiteral("Receive, 4.2 MB/s"));

    TirelBlockTitle plain("Memory");
    // Without a help text there is no info widget, so callers must expect null.
    EXPECT_EQ(plain.info(), nullptr);
    TirelBlockTitle helped("Memory", QStringLiteral("<b>Active</b> and wired"));
    ASSERT_NE(helped.info(), nullptr);
    // The accessible name carries the raw text, while the tooltip needs it escaped because Qt
    // renders tooltips that look like rich text.
    EXPECT_EQ(accessibleName(*helped.info()), QStringLiteral("<b>Active</b> and wired"));
    EXPECT_EQ(helped.info()->toolTip(), QStringLiteral("&lt;b&gt;Active&lt;/b&gt; and wired")); // never markup
    EXPECT_EQ(helped.titleLabel()->textFormat(), Qt::PlainText);
}
