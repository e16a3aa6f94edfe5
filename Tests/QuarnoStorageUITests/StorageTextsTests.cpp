/*
 * Pins the wording, symbols and colours that the storage map shows for scan results. The text
 * tests feed hand-made nodes and projections to the text functions and compare whole strings,
 * passing a US English locale wherever numbers are formatted so that the machine's own plays no
 * part. The colour tests build a small inventory, take a projection of it and ask which sector's
 * colour a list row gets. That lookup needs both objects: the inventory gives a node's ancestors,
 * the projection the sectors that are drawn.
 */
#include "QuarnoStorageTestSupport/TestInventory.h"

#include "QuarnoStorageUI/StorageItemTexts.h"
#include "QuarnoStorageUI/StorageMapColors.h"
#include "QuarnoStorageUI/StorageMapStyle.h"
#include "QuarnoStorageUI/StorageMapTexts.h"
#include "QuarnoStorageUI/StorageSymbols.h"

#include <gtest/gtest.h>

#include <limits>

namespace quarno {
namespace {

// Leaves sizes and URL at their defaults, so a test that needs them assigns them afterwards. The
// flags are positional: nodeOf(kind, true, false, true) is a complete, cloud-only node.
StorageNode nodeOf(StorageKind kind, bool complete = true, bool countedElsewhere = false, bool cloudOnly = false) {
    StorageNode node;
    node.kind = kind;
    node.complete = complete;
    node.countedElsewhere = countedElsewhere;
    node.cloudOnly = cloudOnly;
    return node;
}

TEST(StorageItemTextsTest, SymbolByKindAndCloudState) {
    struct Case {
        StorageKind kind;
        const char* local;
        const char* cloud;
    };
    // Being cloud-only changes the symbol of directories, files and other entries. Packages, links
    // and unavailable entries keep theirs, so both columns hold the same name for them.
    const Case cases[] = {
        {StorageKind::directory, "folder.fill", "icloud"},
        {StorageKind::package, "app.fill", "app.fill"},
        {StorageKind::file, "doc", "icloud"},
        {StorageKind::symbolicLink, "link", "link"},
        {StorageKind::other, "doc", "icloud"},
        {StorageKind::unavailable, "questionmark.folder", "questionmark.folder"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StorageItemTexts::symbol(nodeOf(c.kind)), QString::fromUtf8(c.local)) << rawValue(c.kind);
        EXPECT_EQ(StorageItemTexts::symbol(nodeOf(c.kind, true, false, true)), QString::fromUtf8(c.cloud))
            << rawValue(c.kind);
        // Matching strings do not show that a symbol can be drawn, so a name that StorageSymbols
        // does not know has to fail here as well.
        EXPECT_TRUE(StorageSymbols::exists(QString::fromUtf8(c.local)));
        EXPECT_TRUE(StorageSymbols::exists(QString::fromUtf8(c.cloud)));
    }
}

TEST(StorageItemTextsTest, HintFollowsItsPrecedence) {
    struct Case {
        StorageNode node;
        std::optional<QString> hint;
    };
    // The rows with several flags fix the order: counted elsewhere beats cloud-only, cloud-only
    // beats incomplete, and incomplete beats the hint for the kind. The first row has all three
    // flags and still reads as a hard link; the fourth is an incomplete package and says
    // Incomplete, not Package. Plain files, directories and other entries give no value rather
    // than an empty string.
    const Case cases[] = {
        {nodeOf(StorageKind::file, false, true, true), QStringLiteral("Hard link · counted elsewhere")},
        {nodeOf(StorageKind::package, false, false, true), QStringLiteral("Cloud metadata only")},
        {nodeOf(StorageKind::directory, true, false, true), QStringLiteral("Cloud metadata only")},
        {nodeOf(StorageKind::package, false), QStringLiteral("Incomplete")},
        {nodeOf(StorageKind::directory, false), QStringLiteral("Incomplete")},
        {nodeOf(StorageKind::package), QStringLiteral("Package")},
        {nodeOf(StorageKind::symbolicLink), QStringLiteral("Link · not followed")},
        {nodeOf(StorageKind::file), std::nullopt},
        {nodeOf(StorageKind::directory), std::nullopt},
        {nodeOf(StorageKind::other), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(StorageItemTexts::hint(c.node), c.hint) << rawValue(c.node.kind);
}

TEST(StorageItemTextsTest, ReasonTexts) {
    const std::pair<StorageIssueReason, const char*> cases[] = {
        {StorageIssueReason::permission, "Access not granted"},
        {StorageIssueReason::unreadable, "Could not read metadata"},
        {StorageIssueReason::changed, "Changed during analysis"},
        {StorageIssueReason::otherVolume, "Different volume · scan it separately"},
        {StorageIssueReason::cloudOnly, "Cloud-only folder · not downloaded"},
        {StorageIssueReason::depthLimit, "Folder nesting limit"},
        {StorageIssueReason::entryLimit, "Item limit reached"},
        {StorageIssueReason::timeLimit, "Time limit reached"},
        {StorageIssueReason::invalidName, "Unsupported filename encoding"},
        {StorageIssueReason::excluded, "Left out by the program that made this scan"},
    };
    for (auto [reason, text] : cases) EXPECT_EQ(StorageItemTexts::reason(reason), QString::fromUtf8(text));
}

TEST(StorageMapTextsTest, SizesAndCounts) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Sizes use decimal units: 3,200,000,000 bytes read as 3.2 GB, where units of 1024 would give
    // about 2.98.
    StorageProgress progress{12345, 3'200'000'000, 4.0};
    EXPECT_EQ(StorageMapTexts::progress(progress, english), QStringLiteral("12,345 items · 3.2 GB found"));
    // A byte count above the signed 64-bit maximum is capped there. Converting the largest
    // unsigned value directly would turn it into -1.
    progress.logicalBytes = std::numeric_limits<std::uint64_t>::max();
    EXPECT_EQ(StorageMapTexts::progress(progress, english),
              QStringLiteral("12,345 items · ") +
                  StorageMapTexts::bytes(std::numeric_limits<std::int64_t>::max(), english) + QStringLiteral(" found"));

    // An incomplete folder's size is a lower bound, which a row marks with ≥ and the total spells
    // out. The two sizes differ so that a mix-up of the metrics shows.
    StorageNode folder = nodeOf(StorageKind::directory, false);
    folder.logicalBytes = 2'500'000;
    folder.allocatedBytes = 2'600'000;
    EXPECT_EQ(StorageMapTexts::rowSize(folder, StorageMetric::logical, english), QStringLiteral("≥ 2.5 MB"));
    EXPECT_EQ(StorageMapTexts::rowSize(folder, StorageMetric::allocated, english), QStringLiteral("≥ 2.6 MB"));
    EXPECT_EQ(StorageMapTexts::total(folder, StorageMetric::logical, english), QStringLiteral("At least 2.5 MB"));
    folder.complete = true;
    EXPECT_EQ(StorageMapTexts::total(folder, StorageMetric::logical, english), QStringLiteral("2.5 MB"));
    EXPECT_EQ(StorageMapTexts::rowSize(nodeOf(StorageKind::unavailable), StorageMetric::logical, english),
              QStringLiteral("—"));
}

TEST(StorageMapTextsTest, ListCaptionAndPaging) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    struct Case {
        std::int64_t rowCount, rowOffset, shown;
        const char* caption;
        bool pages, previous, next;
    };
    // The caption counts from one: offset 500 with 500 rows shown gives 500 + 1 to 500 + 500,
    // hence 501–1000 of 1,234, with a thousands separator in the total only. A list that fits on
    // one page gives a plain count instead of a range. A next page exists while offset plus shown
    // rows stays below the total: 500 + 500 is below 1,234, but 500 + 1 is not below 501.
    const Case cases[] = {
        {0, 0, 0, "0 items", false, false, false},
        {1, 0, 1, "1 item", false, false, false},
        {500, 0, 500, "500 items", false, false, false},
        {501, 0, 500, "1–500 of 501", true, false, true},
        {501, 500, 1, "501–501 of 501", true, true, false},
        {1234, 500, 500, "501–1000 of 1,234", true, true, true},
        {12345, 1000, 500, "1001–1500 of 12,345", true, true, true},
    };
    for (const Case& c : cases) {
        StorageProjection projection;
        projection.rowCount = c.rowCount;
        projection.rowOffset = c.rowOffset;
        projection.rows.resize(static_cast<std::size_t>(c.shown));
        EXPECT_EQ(StorageMapTexts::listCaption(projection, false, english), QString::fromUtf8(c.caption));
        EXPECT_EQ(StorageMapTexts::hasPages(projection, false), c.pages) << c.caption;
        EXPECT_FALSE(StorageMapTexts::hasPages(projection, true));
        EXPECT_EQ(StorageMapTexts::hasPreviousPage(projection), c.previous) << c.caption;
        EXPECT_EQ(StorageMapTexts::hasNextPage(projection), c.next) << c.caption;
    }
    StorageProjection large;
    // With the flag set, the number comes from largeFiles; rows and rowCount are left at their
    // defaults here.
    large.largeFiles.resize(100);
    EXPECT_EQ(StorageMapTexts::listCaption(large, true, english), QStringLiteral("Largest 100"));
    EXPECT_EQ(StorageMapTexts::listCaption(StorageProjection{}, true, english), QStringLiteral("Largest 0"));
}

TEST(StorageMapTextsTest, ScanStateAndIssueTotal) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(StorageMapTexts::scanState(StorageScanState::limited), QStringLiteral("Scan limit reached"));
    EXPECT_EQ(StorageMapTexts::scanState(StorageScanState::cancelled), QStringLiteral("Canceled · partial results"));
    EXPECT_EQ(StorageMapTexts::scanState(StorageScanState::partial), QStringLiteral("Partial results"));
    // The total is put into words only above 40; at 40 the text is empty.
    EXPECT_EQ(StorageMapTexts::issueTotal(40, english), QString());
    EXPECT_EQ(StorageMapTexts::issueTotal(41, english), QStringLiteral("41 observations in total"));
    EXPECT_EQ(StorageMapTexts::issueTotal(1500, english), QStringLiteral("1,500 observations in total"));
}

TEST(StorageMapTextsTest, MapCaptionAndChartDescription) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    StorageNode focus = nodeOf(StorageKind::directory);
    focus.url = "/home/ana/Music";
    focus.logicalBytes = 4'000'000'000;
    StorageProjection projection;
    // The caption takes its count from rowCount, not from the rows held, since none are filled in
    // here.
    projection.rowCount = 1234;
    EXPECT_EQ(StorageMapTexts::mapCaption(focus, projection, english), QStringLiteral("1,234 items in this folder"));
    EXPECT_EQ(StorageMapTexts::chartDescription(focus, StorageMetric::logical, english),
              QStringLiteral("Disk map for Music. 4 GB known. Use the adjacent list to navigate individual items."));
    focus.complete = false;
    EXPECT_EQ(StorageMapTexts::mapCaption(focus, projection, english),
              QStringLiteral("Known files · incomplete coverage"));
}

// /scan: a (folder: deep/deep.bin, a2), b, an empty file c, a hard link d, e.
class StorageMapColorsTest : public ::testing::Test {
protected:
    // Parent 0 is the root. The builder returns the id of the new node, which later calls use as
    // parent, so a folder has to be added before what it holds. By logical size a comes to 601, b
    // to 300 and e to 200, while c and d have no bytes.
    StorageMapColorsTest() {
        testing::TestInventory builder;
        a = builder.folder(0, "a");
        deep = builder.folder(a, "deep");
        deepFile = builder.file(deep, "deep.bin", 600);
        a2 = builder.file(a, "a2", 1);
        b = builder.file(0, "b", 300);
        empty = builder.file(0, "c", 0);
        linked = builder.file(0, "d", 0, 0, StorageKind::file, true);
        builder.file(0, "e", 200);
        inventory = builder.build();
        projection = inventory->projection(0, StorageMetric::logical, 160, 500, 0);
    }

    // Works on the fixture's projection of the root; tests with another focus or sector budget
    // call StorageMapColors::index themselves.
    std::optional<std::int64_t> indexOf(std::int64_t id) const {
        return StorageMapColors::index(inventory->node(id), *inventory, projection, StorageMetric::logical);
    }

    std::int64_t a = 0, deep = 0, deepFile = 0, a2 = 0, b = 0, empty = 0, linked = 0;
    std::shared_ptr<const StorageInventory> inventory;
    StorageProjection projection;
};

TEST_F(StorageMapColorsTest, RowsTakeTheColourOfTheirSectorOrNearestAncestor) {
    auto sectorOf = [&](std::int64_t id) -> std::optional<std::int64_t> {
        for (const StorageSector& sector : projection.sectors)
            if (sector.nodeID == id) return sector.colorIndex;
        return std::nullopt;
    };
    // Without this check the next two comparisons could pass with no value on both sides.
    ASSERT_TRUE(sectorOf(a) && sectorOf(b));
    EXPECT_EQ(indexOf(a), sectorOf(a));
    EXPECT_EQ(indexOf(b), sectorOf(b));
    EXPECT_EQ(indexOf(deepFile), sectorOf(a)); // below an outer sector of a's colour
    // c and d have no bytes and sit directly below the focus, so there is neither a sector of
    // their own nor a coloured ancestor to take a colour from.
    EXPECT_EQ(indexOf(empty), std::nullopt);
    EXPECT_EQ(indexOf(linked), std::nullopt);
    EXPECT_EQ(indexOf(0), std::nullopt); // the focus itself

    // Seen from inside "deep", the root's other files lie outside the map.
    StorageProjection inner = inventory->projection(deep, StorageMetric::logical, 160, 500, 0);
    EXPECT_EQ(StorageMapColors::index(inventory->node(b), *inventory, inner, StorageMetric::logical), std::nullopt);
}

TEST_F(StorageMapColorsTest, RowsFoldedIntoAnOtherSectorTakeItsColour) {
    // A tiny sector budget folds everything after the first inner child into "other".
    StorageProjection folded = inventory->projection(0, StorageMetric::logical, 2, 500, 0);
    // Of a, b and e in the inner ring, a is the largest and keeps its sector, so b and e are
    // folded. The folded sector is the one without a node id; the depth test leaves out such
    // sectors further out.
    std::optional<std::int64_t> otherColour;
    for (const StorageSector& sector : folded.sectors)
        if (!sector.nodeID && sector.depth == 0) otherColour = sector.colorIndex;
    ASSERT_TRUE(otherColour);
    EXPECT_EQ(StorageMapColors::index(inventory->node(b), *inventory, folded, StorageMetric::logical), otherColour);
}

TEST_F(StorageMapColorsTest, NodeColourWrapsThePaletteAndFallsBackToSecondary) {
    const QPalette palette;
    // With one colour, any index wraps to 0, so a and b both come out red whatever their sectors'
    // indexes are.
    const std::vector<DynamicColor> one{DynamicColor(Qt::red, Qt::red)};
    StorageMapColors::Lookup lookup(projection);
    EXPECT_EQ(StorageMapColors::nodeColor(inventory->node(b), *inventory, lookup, StorageMetric::logical, one, palette),
              QColor(Qt::red));
    EXPECT_EQ(StorageMapColors::nodeColor(inventory->node(a), *inventory, lookup, StorageMetric::logical, one, palette),
              QColor(Qt::red));
    EXPECT_EQ(
        StorageMapColors::nodeColor(inventory->node(empty), *inventory, lookup, StorageMetric::logical, one, palette),
        StorageMapStyle::secondary(palette));

    const std::vector<DynamicColor> three{DynamicColor(Qt::red, Qt::red), DynamicColor(Qt::green, Qt::green),
                                          DynamicColor(Qt::blue, Qt::blue)};
    // The sign of an index does not matter: 4 and -4 both leave 1 after division by 3, which is
    // green, whereas a wrap that rounds down would take -4 to 2. The smallest 64-bit value cannot
    // be negated in its own type without overflow; its magnitude, 2 to the power 63, leaves 2,
    // blue.
    EXPECT_EQ(StorageMapColors::color(4, three, palette), QColor(Qt::green));
    EXPECT_EQ(StorageMapColors::color(-4, three, palette), QColor(Qt::green));
    EXPECT_EQ(StorageMapColors::color(std::numeric_limits<std::int64_t>::min(), three, palette), QColor(Qt::blue));
}

} // namespace
} // namespace quarno
