/*
 * Tests the projection of an inventory, that is, the rows, large files, breadcrumbs and ring
 * sectors for one focused node, and the name order its rows use. Two tests compare it with
 * referenceProjection() on random trees and large folders, where ties and extreme arguments are
 * frequent. The others build small trees through TestInventory and check worked results for
 * paging, focus, sector budgets, sort order, hits and cancellation. Trees are built in pre-order,
 * and the ids handed out on the way serve as expected values.
 */
#include "QuarnoStorageCore/StorageCancellation.h"
#include "QuarnoStorageCore/StorageNameOrder.h"
#include "QuarnoStorageCore/StorageProjection.h"

#include "InventoryChecks.h"
#include "QuarnoStorageTestSupport/TestInventory.h"
#include "ReferenceProjection.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <random>

namespace quarno {
namespace {

using testing::TestInventory;
constexpr double turn = 2.0 * std::numbers::pi;

// Lists are compared by id, which keeps failure messages short and shows a wrong order as well as
// a wrong member.
std::vector<std::int64_t> ids(const std::vector<StorageNode>& nodes) {
    std::vector<std::int64_t> result;
    for (const auto& node : nodes) result.push_back(node.id);
    return result;
}

void expectSame(const StorageProjection& actual, const StorageProjection& expected) {
    EXPECT_EQ(actual.nodeID, expected.nodeID);
    EXPECT_EQ(ids(actual.rows), ids(expected.rows));
    EXPECT_EQ(actual.rowCount, expected.rowCount);
    EXPECT_EQ(actual.rowOffset, expected.rowOffset);
    EXPECT_EQ(ids(actual.largeFiles), ids(expected.largeFiles));
    EXPECT_EQ(ids(actual.breadcrumbs), ids(expected.breadcrumbs));
    // Sectors are compared with their own ==, not by id like the lists above.
    EXPECT_EQ(actual.sectors, expected.sectors);
}

// A random tree in pre-order with many ties: few distinct sizes and names, zero
// sizes, hard links, packages and every other kind.
std::shared_ptr<const StorageInventory> randomInventory(std::mt19937& random, int nodes) {
    const char* names[] = {"a", "B", "file2", "file10", "File2", "é", "e", "z", "10", "9", "x.app"};
    const std::uint64_t sizes[] = {0, 0, 1, 2, 2, 7, 1000, 4096, 1u << 20};
    TestInventory tree;
    // The path of folders from the root to the newest one. New nodes go under its last entry, and
    // a folder that is popped is never used again, which keeps the tree in the pre-order the
    // builder insists on. The root is never popped.
    std::vector<std::int64_t> open{0};
    auto pick = [&](auto& options) { return options[random() % std::size(options)]; };
    for (int i = 1; i < nodes; ++i) {
        while (open.size() > 1 && random() % 4 == 0) open.pop_back();
        std::int64_t parent = open.back();
        std::string name = pick(names);
        // Of eight draws two give a folder, one a package, one an item without size, one a link
        // and three a file. One file in six is marked as a hard link counted elsewhere.
        switch (random() % 8) {
        case 0:
        case 1:
            open.push_back(tree.folder(parent, name));
            break;
        case 2:
            open.push_back(tree.folder(parent, name, StorageKind::package));
            break;
        case 3:
            tree.file(parent, name, 0, 0, random() % 2 ? StorageKind::other : StorageKind::unavailable);
            break;
        case 4:
            tree.file(parent, name, pick(sizes), pick(sizes), StorageKind::symbolicLink);
            break;
        default:
            tree.file(parent, name, pick(sizes), pick(sizes), StorageKind::file, random() % 6 == 0);
        }
    }
    return tree.build();
}

TEST(StorageProjection, MatchesTheFullSortOnRandomTrees) {
    // The seed is fixed so that a failing round can be run again; the trace below names its
    // arguments.
    std::mt19937 random(20261231);
    // Each list mixes usual values with ones out of range, such as negative offsets, a page of 0
    // rows and offsets beyond the last row, so both sides must bring them into range in the same
    // way.
    const std::int64_t budgets[] = {-3, 1, 2, 5, 33, 160, 300};
    const std::int64_t pages[] = {0, 1, 3, 500, 1000};
    const std::int64_t offsets[] = {-700, -1, 0, 1, 5, 1234, 5000};
    for (int round = 0; round < 60; ++round) {
        auto inventory = randomInventory(random, round < 50 ? 200 : 3000);
        ASSERT_TRUE(testing::keepsInvariants(*inventory));
        for (int trial = 0; trial < 12; ++trial) {
            // The first trial takes the root and the second an id below the valid range. The rest
            // draw from 0 to nodeCount(), whose upper end is one past the last node, so an id too
            // high turns up now and then.
            std::int64_t focus =
                trial == 0 ? 0
                : trial == 1
                    ? -1
                    : static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(inventory->nodeCount() + 1));
            auto metric = random() % 2 ? StorageMetric::logical : StorageMetric::allocated;
            std::int64_t budget = budgets[random() % std::size(budgets)];
            std::int64_t page = pages[random() % std::size(pages)];
            std::int64_t offset = offsets[random() % std::size(offsets)];
            SCOPED_TRACE(::testing::Message() << "round " << round << " focus " << focus << " budget " << budget
                                              << " page " << page << " offset " << offset);
            expectSame(inventory->projection(focus, metric, budget, page, offset),
                       testing::referenceProjection(*inventory, focus, metric, budget, page, offset));
        }
    }
}

TEST(StorageProjection, MatchesTheFullSortInLargeFolders) {
    std::mt19937_64 random(7);
    struct Case {
        const char* name;
        std::function<std::uint64_t()> size;
    };
    // Each case strains the order differently: four sizes give long runs of ties, and mostly empty
    // files a long tail of zeros. With random 64-bit sizes the sum over 6000 files goes past what
    // 64 bits hold, so totals that overflow are covered too.
    const Case cases[] = {
        {"four sizes", [&] { return random() % 4; }},
        {"any size", [&] { return random(); }},
        {"powers of two", [&] { return std::uint64_t(1) << (random() % 64); }},
        {"mostly empty", [&] { return random() % 10 == 0 ? random() % 100'000 : 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestInventory tree;
        auto folder = tree.folder(0, "big");
        for (int i = 0; i < 6000; ++i) {
            std::uint64_t bytes = c.size();
            // 6000 files share 300 names, about 20 each, so equal sizes often come with equal
            // names and the listing order has to decide. Halving makes new ties in the other
            // metric: 2 and 3 bytes both become 1.
            tree.file(folder, "item" + std::to_string(random() % 300), bytes, bytes / 2);
        }
        auto inventory = tree.build();
        // 48 comparisons for each case. 5999 is the last row of the big folder; seen from the
        // root, which has only one child, the same offsets lie past the end.
        for (std::int64_t offset : {0, 500, 2400, 5999})
            for (std::int64_t page : {1, 7, 500})
                for (auto metric : {StorageMetric::logical, StorageMetric::allocated})
                    for (std::int64_t focus : {std::int64_t(0), folder})
                        expectSame(inventory->projection(focus, metric, 160, page, offset),
                                   testing::referenceProjection(*inventory, focus, metric, 160, page, offset));
    }
}

TEST(StorageProjection, Paging) {
    TestInventory tree;
    for (int i = 0; i < 1100; ++i) tree.file(0, "f" + std::to_string(i), static_cast<std::uint64_t>(i));
    auto inventory = tree.build();
    struct Case {
        std::int64_t rowLimit, offset, first, rows;
    };
    // The offset is brought into range and then rounded down to the start of a page: 1234 becomes
    // 1099, the last row, and with 500 rows a page that page starts at 1000 and holds 100. A limit
    // of 0 counts as 1 and 9999 as 500. With 3 rows a page, 1099 falls on the page that starts at
    // 1098 = 366 * 3, which has 2 rows left.
    const Case cases[] = {
        {500, 1234, 1000, 100}, {500, 5000, 1000, 100}, {500, -1, 0, 500},     {500, -700, 0, 500},
        {500, 999, 500, 500},   {0, 3, 3, 1},           {9999, 600, 500, 500}, {3, 1099, 1098, 2},
    };
    for (const auto& c : cases) {
        auto projection = inventory->projection(0, StorageMetric::logical, 160, c.rowLimit, c.offset);
        EXPECT_EQ(projection.rowOffset, c.first) << c.rowLimit << " " << c.offset;
        EXPECT_EQ(static_cast<std::int64_t>(projection.rows.size()), c.rows) << c.rowLimit << " " << c.offset;
        EXPECT_EQ(projection.rowCount, 1100);
        // File i has i bytes and the largest comes first, so row n holds 1099 - n bytes.
        EXPECT_EQ(projection.rows.front().logicalBytes, static_cast<std::uint64_t>(1099 - c.first));
    }
}

TEST(StorageProjection, FocusKinds) {
    TestInventory tree;
    auto empty = tree.folder(0, "empty");
    auto zeros = tree.folder(0, "zeros");
    tree.file(zeros, "z1", 0);
    tree.file(zeros, "z2", 0);
    auto package = tree.folder(0, "Tool.app", StorageKind::package);
    auto inner = tree.file(package, "binary", 50);
    auto file = tree.file(0, "plain", 10);
    auto inventory = tree.build();
    struct Case {
        std::int64_t focus, used, rowCount;
        std::size_t sectors;
        std::vector<std::int64_t> largeFiles;
        std::size_t breadcrumbs;
    };
    // Ids outside the tree fall back to the root, with four rows but two sectors, since nodes of
    // size zero get none. A focused package lists no rows, yet its contents do appear as large
    // files; seen from the root the package itself is listed instead. Zero-sized files are not
    // large files, so "zeros" has rows only.
    const Case cases[] = {
        {empty, empty, 0, 0, {}, 2},          {zeros, zeros, 2, 0, {}, 2},
        {package, package, 0, 0, {inner}, 2}, {file, file, 0, 0, {}, 2},
        {-1, 0, 4, 2, {package, file}, 1},    {inventory->nodeCount(), 0, 4, 2, {package, file}, 1},
    };
    for (const auto& c : cases) {
        auto projection = inventory->projection(c.focus, StorageMetric::logical, 160, 500, 0);
        EXPECT_EQ(projection.nodeID, c.used) << c.focus;
        EXPECT_EQ(projection.rowCount, c.rowCount) << c.focus;
        EXPECT_EQ(projection.rows.size(), static_cast<std::size_t>(c.rowCount)) << c.focus;
        EXPECT_EQ(projection.sectors.size(), c.sectors) << c.focus;
        EXPECT_EQ(ids(projection.largeFiles), c.largeFiles) << c.focus;
        EXPECT_EQ(projection.breadcrumbs.size(), c.breadcrumbs) << c.focus;
        // Breadcrumbs run from the root to the node actually used, so for a bad id they end at the
        // root and not at the id asked for.
        EXPECT_EQ(projection.breadcrumbs.front().id, 0);
        EXPECT_EQ(projection.breadcrumbs.back().id, c.used);
    }
}

TEST(StorageProjection, SectorBudgets) {
    struct Case {
        int children;
        std::int64_t budget;
        std::size_t own, aggregated;
        std::int64_t aggregatedColor;
    };
    // A ring takes at most 32 sectors. With 40 children, 31 get their own and the last sector
    // stands for the other 9, or 900 bytes; exactly 32 children all fit. A budget of 1 still shows
    // a single child as itself, but merges two into one sector.
    const Case cases[] = {
        {1, 1, 1, 0, 0}, {2, 1, 0, 1, 0}, {40, 160, 31, 1, 31}, {32, 160, 32, 0, 0}, {3, 2, 1, 1, 1},
    };
    for (const auto& c : cases) {
        TestInventory tree;
        for (int i = 0; i < c.children; ++i) tree.file(0, "f" + std::to_string(i), 100);
        auto projection = tree.build()->projection(0, StorageMetric::logical, c.budget, 500, 0);
        std::size_t own = 0, aggregated = 0;
        for (const auto& sector : projection.sectors) {
            if (sector.nodeID) ++own;
            else {
                ++aggregated;
                EXPECT_EQ(sector.colorIndex, c.aggregatedColor);
                // Works only because the merged sector comes after all the others, so own is
                // already final here. Its colour index continues the count, as 31 after sectors 0
                // to 30.
                EXPECT_EQ(sector.bytes, 100u * (static_cast<std::size_t>(c.children) - own));
            }
        }
        EXPECT_EQ(own, c.own) << c.children << " " << c.budget;
        EXPECT_EQ(aggregated, c.aggregated) << c.children << " " << c.budget;
        EXPECT_DOUBLE_EQ(projection.sectors.front().startAngle, 0.0);
        // The end must be exactly a full turn, not the rounded sum of the arcs before it, or a
        // thin gap would remain that belongs to no sector.
        EXPECT_EQ(projection.sectors.back().endAngle, turn);
    }
}

TEST(StorageProjection, OuterRingFillsTheBudget) {
    TestInventory tree;
    // Showing everything would take 15 + 15 * 12 = 195 sectors. The inner ring uses 15 of the 160,
    // which leaves 145 = 12 * 12 + 1 for the outer one.
    for (int i = 0; i < 15; ++i) {
        auto folder = tree.folder(0, "d" + std::to_string(i));
        for (int j = 0; j < 12; ++j) tree.file(folder, "f" + std::to_string(j), 10);
    }
    auto projection = tree.build()->projection(0, StorageMetric::logical, 160, 500, 0);
    EXPECT_EQ(projection.sectors.size(), 160u);
    std::map<std::int64_t, int> perFolder;
    for (const auto& sector : projection.sectors)
        if (sector.depth == 1) ++perFolder[sector.parentID];
    for (auto [folder, count] : perFolder) EXPECT_LE(count, 12) << folder;
    EXPECT_EQ(perFolder.size(), 13u) << "15 inner sectors, twelve groups of 12, then one sector for the rest";
}

TEST(StorageProjection, ASmallArcEndsTheRing) {
    TestInventory tree;
    tree.file(0, "big", 1'000'000);
    tree.file(0, "tiny", 1'000);
    // Children come in order of size, so once one arc is too small the rest are too and are merged
    // with it: 1'000 + 10 = 1'010 bytes.
    tree.file(0, "tinier", 10);
    auto projection = tree.build()->projection(0, StorageMetric::logical, 160, 500, 0);
    ASSERT_EQ(projection.sectors.size(), 2u);
    EXPECT_FALSE(projection.sectors[1].nodeID);
    EXPECT_EQ(projection.sectors[1].bytes, 1'010u);

    TestInventory lastSmall;
    lastSmall.file(0, "big", 1'000'000);
    // Even smaller than the arc merged above, but merging a single child would save no sector and
    // only hide its name.
    lastSmall.file(0, "tiny", 1);
    auto two = lastSmall.build()->projection(0, StorageMetric::logical, 160, 500, 0);
    ASSERT_EQ(two.sectors.size(), 2u);
    EXPECT_TRUE(two.sectors[1].nodeID) << "the last child always gets its own sector";
}

TEST(StorageProjection, OrderUsesSizeThenNameThenListing) {
    // "file2" and "File2" count as equal names, so with equal sizes the one listed first wins, id
    // 2 before id 3. "file10" follows because its digits are compared as a number.
    TestInventory tree;
    tree.file(0, "file10", 5, 1);
    tree.file(0, "file2", 5, 2);
    tree.file(0, "File2", 5, 3);
    tree.file(0, "big", 9, 0);
    auto inventory = tree.build();
    auto names = [&](StorageMetric metric) {
        std::vector<std::string> result;
        for (const auto& row : inventory->projection(0, metric, 160, 500, 0).rows) result.emplace_back(row.name());
        return result;
    };
    EXPECT_EQ(names(StorageMetric::logical), (std::vector<std::string>{"big", "file2", "File2", "file10"}));
    EXPECT_EQ(names(StorageMetric::allocated), (std::vector<std::string>{"File2", "file2", "file10", "big"}));
    auto large = inventory->projection(0, StorageMetric::logical, 160, 500, 0).largeFiles;
    // Large files break ties by listing order alone: after "big" (id 4) comes "file10" (id 1),
    // although it is last among the rows.
    EXPECT_EQ(ids(large), (std::vector<std::int64_t>{4, 1, 2, 3}));
}

TEST(StorageProjection, LargeFilesSkipLinksAndPackageContents) {
    TestInventory tree;
    auto folder = tree.folder(0, "folder");
    tree.file(folder, "copy", 0, 0, StorageKind::file, true);
    // At 500 bytes the link would lead the list if links were allowed in it. The package stands in
    // for its contents with 300 bytes, so "inside" is not listed beside it.
    tree.file(folder, "link", 500, 500, StorageKind::symbolicLink);
    auto bundle = tree.folder(folder, "Big.app", StorageKind::package);
    tree.file(bundle, "inside", 300);
    auto kept = tree.file(0, "kept", 200);
    auto inventory = tree.build();
    EXPECT_EQ(ids(inventory->projection(0, StorageMetric::logical, 160, 500, 0).largeFiles),
              (std::vector<std::int64_t>{bundle, kept}));
}

TEST(StorageProjection, HitNormalisesTheAngle) {
    StorageProjection projection;
    // The inner ring is split at 1.0 into sectors 0 and 1; the outer ring holds only sector 2,
    // from 1.0 to 2.0, under sector 1.
    projection.sectors = {{0, 1, 0, 0, 0, 0.0, 1.0, 1}, {1, 2, 0, 0, 1, 1.0, turn, 1}, {2, 3, 2, 1, 1, 1.0, 2.0, 1}};
    struct Case {
        double angle;
        std::int64_t depth;
        std::optional<std::int64_t> sector;
    };
    // An angle is first brought into one turn: -pi/2 becomes 3pi/2, about 4.71, which is in sector
    // 1, and a full turn becomes 0. A sector includes its start but not its end, so 1.0 belongs to
    // sector 1. Depth 1 has nothing at 0.5 or 3.0.
    const Case cases[] = {
        {-std::numbers::pi / 2, 0, 1},
        {turn, 0, 0},
        {0.5, 0, 0},
        {1.0, 0, 1},
        {1.5, 1, 2},
        {0.5, 1, std::nullopt},
        {3.0, 1, std::nullopt},
        {1.5 + 3 * turn, 1, 2},
    };
    for (const auto& c : cases) {
        auto hit = projection.hit(c.angle, c.depth);
        EXPECT_EQ(hit ? std::optional<std::int64_t>(hit->id) : std::nullopt, c.sector) << c.angle << " " << c.depth;
    }
}

TEST(StorageProjection, CancellationStopsIt) {
    TestInventory tree;
    for (int i = 0; i < 100; ++i) tree.file(0, "f", 1);
    auto inventory = tree.build();
    StorageCancellation token;
    // A token that has not been cancelled must not disturb the result; the same token then stops
    // the same call.
    EXPECT_NO_THROW(inventory->projection(0, StorageMetric::logical, 160, 500, 0, &token));
    token.cancel();
    EXPECT_THROW(inventory->projection(0, StorageMetric::logical, 160, 500, 0, &token), StorageProjectionCancelled);
}

TEST(StorageNameOrder, ComparesLikeAPersonWould) {
    StorageNameOrder order("en");
    struct Case {
        std::string a, b;
        int sign;
    };
    // Case is ignored entirely, which leaves the decision between "File" and "file" to the listing
    // order in a projection. Accents do count, but only after the letters: "é" follows "e" and
    // still comes before "f". Digits compare as numbers inside a name too, so "x10y" follows
    // "x9y".
    const Case cases[] = {
        {"file2", "file10", -1}, {"a", "B", -1}, {"File", "file", 0}, {"e", "é", -1},
        {"é", "f", -1},          {"", "a", -1},  {"9", "10", -1},     {"x10y", "x9y", 1},
    };
    for (const auto& c : cases) {
        int result = order.compare(c.a, c.b);
        // compare() promises only a sign, so its result is reduced to -1, 0 or 1 first.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
    }
    StorageNameOrder posix("en_US_POSIX");
    // By bytes "B" (0x42) would come before "a" (0x61).
    EXPECT_LT(posix.compare("a", "B"), 0) << "the byte order of the POSIX locale is not used";
}

} // namespace
} // namespace quarno
