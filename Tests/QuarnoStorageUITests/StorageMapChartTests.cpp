/*
 * Checks the geometry of the ring chart with sectors made by hand, then the chart widget with a
 * projection of a small inventory. Test points are computed from the chart's own radius and
 * centre, as a fraction of the radius and an angle, so they follow its size. The widget tests send
 * mouse events straight to the chart and read back the ids its callbacks recorded, its centre
 * texts or its rendered picture. The fixture keeps the projection it last gave the chart, and
 * points must be taken from that one.
 */
#include "QuarnoStorageTestSupport/TestInventory.h"

#include "QuarnoStorageUI/StorageMapChart.h"
#include "QuarnoStorageUI/StorageMapGeometry.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace quarno {
namespace {

constexpr double pi = std::numbers::pi;

// Uses one number for both the sector and its node, so a hit can be identified by id alone. Angles
// are in radians.
StorageSector sector(std::int64_t id, std::int64_t depth, double start, double end) {
    StorageSector result;
    result.id = id;
    result.nodeID = id;
    result.depth = depth;
    result.startAngle = start;
    result.endAngle = end;
    return result;
}

// A point at a fraction of the radius and an angle measured clockwise from the top.
QPointF pointAt(QSizeF size, double fraction, double angle) {
    // Screen y grows downwards, so the cosine is subtracted: angle 0 is straight up and pi / 2
    // points right.
    const double r = StorageMapGeometry::radius(size) * fraction;
    const QPointF centre = StorageMapGeometry::centre(size);
    return {centre.x() + r * std::sin(angle), centre.y() - r * std::cos(angle)};
}

TEST(StorageMapGeometryTest, RadiusLeavesAMarginAndNeverFallsBelowOne) {
    // The values match half the shorter side less 12: 60 / 2 − 12 = 18 and 224 / 2 − 12 = 100. For
    // 20 the result would be −2, so the minimum of 1 applies.
    EXPECT_DOUBLE_EQ(StorageMapGeometry::radius({100, 60}), 18.0);
    EXPECT_DOUBLE_EQ(StorageMapGeometry::radius({20, 20}), 1.0);
    EXPECT_DOUBLE_EQ(StorageMapGeometry::radius({224, 400}), 100.0);
}

TEST(StorageMapGeometryTest, HitTestByRingBandAndAngle) {
    const QSizeF size(224, 224); // r = 100
    StorageProjection projection;
    // Sector 0 is the right half of the inner ring, sector 1 its left half, and sector 2 the whole
    // outer ring.
    projection.sectors = {sector(0, 0, 0, pi), sector(1, 0, pi, 2 * pi), sector(2, 1, 0, 2 * pi)};
    struct Case {
        double fraction;
        double angle;
        std::optional<std::int64_t> sector;
    };
    // With a radius of 100, the inner ring reaches from 43 to 70 and the outer from 72 to 100,
    // edges included. At angle pi, where sectors 0 and 1 meet, the hit is 1: a sector includes its
    // start angle but not its end.
    const Case cases[] = {
        // Straight up, so that the band edges fall on exact distances.
        {0.20, 0.0, std::nullopt}, // the hole
        {0.42, 0.0, std::nullopt},
        {0.43, 0.0, 0},
        {0.70, 0.0, 0},
        {0.71, 0.0, std::nullopt}, // between the rings
        {0.72, 0.0, 2},
        {1.00, 0.0, 2},
        {1.01, 0.0, std::nullopt}, // outside
        {0.55, 0.0, 0},
        {0.55, pi / 2, 0},
        {0.55, pi, 1},
        {0.55, 3 * pi / 2, 1}, // clockwise from the top
        {0.55, 2 * pi - 1e-6, 1},
    };
    for (const Case& c : cases) {
        std::optional<StorageSector> hit =
            StorageMapGeometry::hit(pointAt(size, c.fraction, c.angle), size, projection);
        EXPECT_EQ(hit ? std::optional<std::int64_t>(hit->id) : std::nullopt, c.sector)
            << "fraction " << c.fraction << " angle " << c.angle;
    }
}

TEST(StorageMapGeometryTest, SectorPathCoversItsSpanInsideTheGaps) {
    const QSizeF size(224, 224);
    const QPainterPath path = StorageMapGeometry::sectorPath(sector(0, 0, 0, pi / 2), size);
    EXPECT_TRUE(path.contains(pointAt(size, 0.55, pi / 4)));
    EXPECT_FALSE(path.contains(pointAt(size, 0.55, pi / 2 + 0.05)));
    // At 55 pixels from the centre, 0.001 radians is about 0.06 pixels from the sector's edge. The
    // drawn path leaves that strip out, while the hit test above still accepts angle 0, so the gap
    // affects drawing and not clicking.
    EXPECT_FALSE(path.contains(pointAt(size, 0.55, 0.001)));  // inside the leading gap
    EXPECT_FALSE(path.contains(pointAt(size, 0.80, pi / 4))); // the outer ring's band
}

// /scan: a folder "music" with two albums, a file "video", and many small files that
// fold into an "other items" sector.
class StorageMapChartTest : public ::testing::Test {
protected:
    // The 60 small files make up only 60,000 of 90,060,000 bytes, too little for sectors of their
    // own, which produces the "other" group. The size of 224 gives a radius of 100.
    StorageMapChartTest()
        : chart(
              colors, [this](std::int64_t id) { navigated.push_back(id); },
              [this](std::int64_t id) { selected.push_back(id); }, [this] { ++ups; }) {
        testing::TestInventory builder;
        music = builder.folder(0, "music");
        album = builder.folder(music, "album one");
        builder.file(album, "track.flac", 40'000'000);
        builder.file(music, "album two.zip", 20'000'000);
        video = builder.file(0, "video.mkv", 30'000'000);
        for (int index = 0; index < 60; ++index) builder.file(0, "small" + std::to_string(index), 1000);
        inventory = builder.build();
        chart.resize(224, 224);
        showFocus(0);
    }

    // Stores the projection before showing it, so that middleOf() searches the same sectors the
    // chart has.
    void showFocus(std::int64_t focus, std::optional<std::int64_t> selection = std::nullopt) {
        projection = inventory->projection(focus, StorageMetric::logical, 160, 500, 0);
        chart.show(inventory, projection, StorageMetric::logical, selection);
    }

    // Takes the first match and aims at the middle of its angle. The fraction 0.56 lies in the
    // inner ring (0.43 to 0.70) and 0.86 in the outer (0.72 to 1.00), so depths other than 0 and 1
    // are not covered. Without a match it records a failure and returns the origin, which is
    // outside the rings.
    QPointF middleOf(const std::function<bool(const StorageSector&)>& which) const {
        for (const StorageSector& s : projection.sectors)
            if (which(s)) return pointAt(chart.size(), s.depth == 0 ? 0.56 : 0.86, (s.startAngle + s.endAngle) / 2);
        ADD_FAILURE() << "no such sector";
        return {};
    }
    QPointF middleOfNode(std::int64_t id) const {
        return middleOf([id](const StorageSector& s) { return s.nodeID == id; });
    }
    // A group of folded items has no node id. Depth 0 limits the search to the group of the focus
    // folder itself.
    QPointF middleOfOther() const {
        return middleOf([](const StorageSector& s) { return !s.nodeID && s.depth == 0; });
    }

    // The second button argument is the state after the event, so it is empty for a release as
    // well as a move. sendEvent returns after the chart has handled the event, so results can be
    // checked at once.
    void send(QEvent::Type type, QPointF point) {
        QMouseEvent event(type, point, chart.mapToGlobal(point),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&chart, &event);
    }
    void tap(QPointF point) {
        send(QEvent::MouseButtonPress, point);
        send(QEvent::MouseButtonRelease, point);
    }

    // The colours and the recording fields come before the chart, because its constructor takes
    // the colours and its callbacks write to the others.
    std::vector<DynamicColor> colors{DynamicColor(Qt::darkGreen, Qt::green), DynamicColor(Qt::darkBlue, Qt::blue)};
    std::vector<std::int64_t> navigated, selected;
    int ups = 0;
    StorageMapChart chart;
    std::shared_ptr<const StorageInventory> inventory;
    StorageProjection projection;
    std::int64_t music = 0, album = 0, video = 0;
};

TEST_F(StorageMapChartTest, TapsNavigateFoldersSelectFilesAndOpenOtherGroups) {
    tap(middleOfNode(video));
    EXPECT_EQ(selected, std::vector<std::int64_t>{video});
    tap(middleOfNode(music));
    tap(middleOfNode(album)); // an outer-ring folder
    tap(middleOfOther());     // the root's own group: the same folder again
    EXPECT_EQ(navigated, (std::vector<std::int64_t>{music, album, 0}));

    // 20 pixels from the centre is a fraction of 0.20, inside the hole. The point (1, 1) is about
    // 157 pixels from the centre, beyond the radius of 100.
    tap(StorageMapGeometry::centre(chart.size()) + QPointF(0, 20)); // the hole
    tap(QPointF(1, 1));                                             // outside the rings
    EXPECT_EQ(navigated.size(), 3u);
    EXPECT_EQ(selected.size(), 1u);
}

TEST_F(StorageMapChartTest, CentreNamesTheHoveredSectorThenTheSelectionThenTheFocus) {
    // 40,000,000 + 20,000,000 + 30,000,000 + 60,000 bytes is 90.06 MB, shown as 90.1 MB.
    EXPECT_EQ(chart.centreTexts(), (QStringList{QStringLiteral("scan"), QStringLiteral("90.1 MB")}));
    EXPECT_FALSE(chart.hasBackButton());

    send(QEvent::MouseMove, middleOfOther());
    ASSERT_TRUE(chart.hovered());
    EXPECT_EQ(chart.centreTexts().front(), QStringLiteral("Other items"));
    EXPECT_FALSE(chart.centreTexts().back().startsWith(QStringLiteral("≥")));

    send(QEvent::MouseMove, middleOfNode(video));
    EXPECT_EQ(chart.displayedID(), video);

    showFocus(0, music);
    // The hovered sector takes precedence over the selection, so the pointer has to leave before
    // the centre can name music.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&chart, &leave);
    EXPECT_FALSE(chart.hovered());
    EXPECT_EQ(chart.displayedID(), music);

    showFocus(0, 9'999); // not a node: the centre shows the focus
    EXPECT_EQ(chart.displayedID(), 0);
}

TEST_F(StorageMapChartTest, NewFocusForgetsTheHoverAndOffersBack) {
    send(QEvent::MouseMove, middleOfNode(video));
    ASSERT_TRUE(chart.hovered());
    // The hovered sector belongs to the old projection, so keeping it would name something the new
    // rings may not contain.
    showFocus(music);
    EXPECT_FALSE(chart.hovered());
    EXPECT_TRUE(chart.hasBackButton());
    // "Disk map for music" is exactly 18 characters; whatever follows it is not checked.
    EXPECT_EQ(chart.accessibleName().left(18), QStringLiteral("Disk map for music"));
}

TEST_F(StorageMapChartTest, FolderWithoutSizedItemsShowsTheFocus) {
    testing::TestInventory builder;
    const std::int64_t empty = builder.folder(0, "empty");
    // A file of zero bytes gives no angle to draw, so the projection has no sectors although the
    // folder is not empty. The tap below lands where the inner ring would be and must call
    // nothing.
    builder.file(empty, "zero", 0);
    inventory = builder.build();
    showFocus(empty);
    EXPECT_TRUE(projection.sectors.empty());
    EXPECT_EQ(chart.displayedID(), empty);
    EXPECT_EQ(chart.centreTexts().front(), QStringLiteral("empty"));
    tap(pointAt(chart.size(), 0.56, 1.0));
    EXPECT_TRUE(navigated.empty() && selected.empty());
}

// The rings are drawn once and kept; what the user sees must still follow hover, the
// palette and a new projection.
TEST_F(StorageMapChartTest, KeptRingsFollowHoverPaletteAndProjection) {
    const auto picture = [this] { return chart.grab().toImage(); };
    // The baseline for the comparisons below: no hover, no selection, the default palette and the
    // root as focus.
    const QImage plain = picture();

    send(QEvent::MouseMove, middleOfNode(video));
    EXPECT_NE(picture(), plain) << "the hovered sector is outlined";
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&chart, &leave);
    EXPECT_EQ(picture(), plain) << "the outline goes with the pointer";

    QPalette dark = chart.palette();
    dark.setColor(QPalette::Window, Qt::black);
    dark.setColor(QPalette::WindowText, Qt::white);
    chart.setPalette(dark);
    // A new chart has no kept rings, so it draws them with the dark palette. An equal picture
    // shows that the old chart redrew its own. Size, projection and selection must match; the
    // callbacks can be null because it receives no clicks.
    StorageMapChart fresh(colors, nullptr, nullptr, nullptr);
    fresh.setPalette(dark);
    fresh.resize(chart.size());
    fresh.show(inventory, projection, StorageMetric::logical, std::nullopt);
    EXPECT_EQ(picture(), fresh.grab().toImage()) << "the rings take the dark colours";
    chart.setPalette(QPalette());
    EXPECT_EQ(picture(), plain);

    showFocus(music);
    EXPECT_NE(picture(), plain) << "a new focus draws new rings";
}

} // namespace
} // namespace quarno
