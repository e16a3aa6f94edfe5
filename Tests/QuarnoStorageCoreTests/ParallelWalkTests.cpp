/*
 * Holds the parallel walk to the serial one: on the same tree both must describe the same
 * inventory, whatever the thread count, entry limit, depth limit, refused folders or scarce
 * descriptors. Where a walk is stopped midway by cancellation or time, the exact cut depends on
 * thread timing, so those tests check the rules a partial inventory must keep instead. The inspect
 * hook, called with an entry's metadata, serves to alter entries, to trigger the stop at a chosen
 * count, or to slow the listing down. Trees come from seeded generators, so a failure can be
 * repeated.
 */
#include "QuarnoStorageCore/StorageScanner.h"

#include "ChildProcess.h"
#include "InventoryChecks.h"
#include "QuarnoStorageTestSupport/FixtureTree.h"

#include "QuarnoFoundation/Clock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <random>
#include <thread>

namespace quarno {
namespace {

using testing::describe;
using testing::FixtureTree;

// Runs one scan with its own scanner and fresh cancellation, checks the invariants, and returns
// the description, so callers compare whole inventories as strings.
std::string scanned(const std::string& root, int threads, const StorageScanOptions& options,
                    StorageScanner::Inspect inspect = {}) {
    StorageScanner scanner(std::move(inspect));
    scanner.threads = threads;
    auto inventory = scanner.scanHere(root, std::nullopt, options, std::make_shared<StorageCancellation>());
    EXPECT_TRUE(testing::keepsInvariants(*inventory));
    return describe(*inventory);
}

// A random tree on disk: nested folders, files of a few sizes, hard links across
// folders, links, invalid names, an empty folder, and folders the hook moves to
// another device.
void randomTree(const FixtureTree& tree, std::mt19937& random, int entries) {
    // The empty string stands for the root, so there is always a parent to pick and the modulo
    // below never divides by zero.
    std::vector<std::string> folders{""};
    std::vector<std::string> files;
    for (int i = 0; i < entries; ++i) {
        const std::string& parent = folders[random() % folders.size()];
        // The running number makes each name unique, so no entry collides with an earlier one.
        std::string path = (parent.empty() ? "" : parent + "/") + "n" + std::to_string(i);
        switch (random() % 10) {
        case 0:
        case 1:
        case 2:
            tree.folder(path);
            folders.push_back(path);
            break;
        case 3:
            // Until a regular file exists there is nothing to link to, so the entry becomes a
            // symbolic link instead.
            if (!files.empty()) {
                tree.hardLink(path, files[random() % files.size()]);
                break;
            }
            [[fallthrough]];
        case 4:
            // The target is a bare name, resolved from the link's own folder, so many of these
            // links may dangle.
            tree.symlink(path, "n" + std::to_string(random() % static_cast<unsigned>(entries)));
            break;
        case 5:
            // The byte 0xff cannot occur in UTF-8, which makes the name invalid. The path is not
            // added to files, so no hard link is made to it.
            if (random() % 4 == 0) {
                tree.file(path + "\xff", 1);
                break;
            }
            [[fallthrough]];
        default:
            // Sizes are 0, 1,000 or 2,000 bytes, so equal sizes and empty files are common.
            tree.file(path, random() % 3 * 1000);
            files.push_back(path);
        }
    }
}

// Depends on the arguments alone, not on call order or thread, so every walk sees the same
// entries, such as n7 and n17, on the other device.
StorageMetadata otherDeviceFor(const StorageMetadata& metadata, std::string_view path) {
    StorageMetadata changed = metadata;
    if (path.ends_with("7")) changed.device += 1;
    return changed;
}

TEST(ParallelWalk, GivesTheSerialInventoryOnRandomTrees) {
    // One generator runs through all rounds, so each tree differs, yet every run of the test
    // builds the same six, of 400 to 1,150 entries.
    std::mt19937 random(5);
    for (int round = 0; round < 6; ++round) {
        FixtureTree tree;
        randomTree(tree, random, 400 + round * 150);
        const StorageScanOptions all(1'000'000, 256, 900.0);
        const std::string serial = scanned(tree.root(), 1, all, otherDeviceFor);
        for (int threads : {2, 4, 16}) EXPECT_EQ(scanned(tree.root(), threads, all, otherDeviceFor), serial) << threads;
        // These scans run without the device hook, so the depth limit is what cuts them; 0 is the
        // smallest depth tried.
        for (std::int64_t depth : {0, 1, 3}) {
            const StorageScanOptions shallow(1'000'000, depth, 900.0);
            EXPECT_EQ(scanned(tree.root(), 8, shallow), scanned(tree.root(), 1, shallow)) << "depth " << depth;
        }
    }
}

TEST(ParallelWalk, StopsAtTheSerialWalksEntryLimit) {
    std::mt19937 random(11);
    FixtureTree tree;
    randomTree(tree, random, 600);
    // One wide folder, read in several pieces, with subfolders and invalid names among its files.
    tree.folder("wide");
    for (int i = 0; i < 400; ++i) {
        const std::string path = "wide/w" + std::to_string(i);
        // Picks i = 5, 42 and so on up to 375: eleven subfolders with three files each.
        if (i % 37 == 5) {
            tree.folder(path);
            for (int j = 0; j < 3; ++j) tree.file(path + "/x" + std::to_string(j), 7);
        } else {
            tree.file(i % 91 == 3 ? path + "\xfe" : path, 1);
        }
    }
    // The tree holds 600 random entries, the wide folder, its 400 entries and 33 files below them,
    // 1,034 in all besides the root. Limits from 1 to 1,100 therefore cut at the very start,
    // inside the wide folder, or not at all.
    std::uniform_int_distribution<std::int64_t> limits(1, 1'100);
    std::vector<std::int64_t> cases{1, 2, 3, 50, 599, 600, 601, 700, 1'029, 1'030, 1'031, 1'100};
    // Random limits add cut points that the fixed list does not foresee, still the same on every
    // run.
    for (int i = 0; i < 24; ++i) cases.push_back(limits(random));
    for (std::int64_t limit : cases) {
        const StorageScanOptions options(limit, 256, 900.0);
        const std::string serial = scanned(tree.root(), 1, options);
        EXPECT_EQ(scanned(tree.root(), 8, options), serial) << "limit " << limit;
    }
}

TEST(ParallelWalk, RefusedFoldersMatchTheSerialWalk) {
    FixtureTree tree;
    std::mt19937 random(3);
    randomTree(tree, random, 300);
    // Mode 0000 refuses even the listing. Mode 0444 on the other folder lets names be read, but
    // without search permission its entries cannot be examined.
    tree.folder("closed");
    tree.file("closed/x", 5);
    tree.folder("listable");
    tree.file("listable/y", 5);
    ::chmod(tree.path("closed").c_str(), 0000);
    ::chmod(tree.path("listable").c_str(), 0444);
    // Root ignores these modes, so privileges must be dropped, and that is done in a child to
    // leave the test program's own user unchanged. The verdict comes back as text with the
    // inventories, so a mismatch shows both.
    std::string result = testing::inChild([&]() -> std::string {
        if (!testing::dropPrivileges()) return "SKIP";
        const StorageScanOptions all(1'000'000, 256, 900.0);
        std::string serial = scanned(tree.root(), 1, all);
        std::string parallel = scanned(tree.root(), 8, all);
        return serial == parallel ? "same\n" + serial : "differ\n" + serial + "---\n" + parallel;
    });
    if (result == "SKIP") GTEST_SKIP() << "could not drop root privileges to test refused access";
    EXPECT_THAT(result, ::testing::StartsWith("same\n"));
    // Makes sure that a refusal took place; two walks that both read everything would also be the
    // same.
    EXPECT_THAT(result, ::testing::HasSubstr("! closed permission\n"));
}

TEST(ParallelWalk, CancellationAndTimeLimitLeaveUnfinishedFoldersIncomplete) {
    FixtureTree tree;
    for (int a = 0; a < 8; ++a) {
        tree.folder("d" + std::to_string(a));
        for (int b = 0; b < 30; ++b) tree.file("d" + std::to_string(a) + "/f" + std::to_string(b), 1);
    }
    auto cancellation = std::make_shared<StorageCancellation>();
    std::atomic<int> seen{0};
    StorageScanner scanner([&](const StorageMetadata& metadata, std::string_view) {
        // The increment is atomic, so exactly one call sees 40, whichever thread makes it.
        if (++seen == 40) cancellation->cancel();
        return metadata;
    });
    scanner.threads = 4;
    auto inventory =
        scanner.scanHere(tree.root(), std::nullopt, StorageScanOptions(1'000'000, 256, 900.0), cancellation);
    ASSERT_TRUE(testing::keepsInvariants(*inventory));
    EXPECT_EQ(inventory->state(), StorageScanState::cancelled);
    EXPECT_EQ(inventory->issueCount(), 0);
    EXPECT_FALSE(inventory->root().complete);
    // The whole tree has 1 + 8 + 8 * 30 = 249 nodes, so fewer shows that the walk was cut.
    EXPECT_LT(inventory->nodeCount(), 249);
    for (auto folder : inventory->root().children) {
        if (inventory->isComplete(folder)) {
            EXPECT_EQ(inventory->children(folder).size(), 30u) << "only folders read to their end are complete";
        }
    }
}

TEST(ParallelWalk, TimeLimitMarksEveryUnfinishedFolder) {
    FixtureTree tree;
    for (int a = 0; a < 10; ++a) {
        tree.folder("d" + std::to_string(a));
        tree.folder("d" + std::to_string(a) + "/e");
        for (int b = 0; b < 20; ++b) tree.file("d" + std::to_string(a) + "/e/f" + std::to_string(b), 1);
    }
    // Time stands at 0 until late is set, then jumps to 1,000 seconds, past the limit of 10, so
    // the test needs no real waiting. The flag is atomic because the hook may set it on one thread
    // while another reads the clock.
    struct SteppedClock : Clock {
        double uptime() const override { return monotonic(); }
        double monotonic() const override { return late ? 1'000.0 : 0.0; }
        std::chrono::system_clock::time_point now() const override { return std::chrono::system_clock::now(); }
        std::atomic<bool> late{false};
    } clock;
    std::atomic<int> seen{0};
    StorageScanner scanner(
        [&](const StorageMetadata& metadata, std::string_view) {
            // Thirty of the 220 entries have been examined by then, so folders are still
            // unfinished when time runs out.
            if (++seen == 30) clock.late = true;
            return metadata;
        },
        &clock);
    scanner.threads = 4;
    auto inventory = scanner.scanHere(tree.root(), std::nullopt, StorageScanOptions(1'000'000, 256, 10.0), nullptr);
    ASSERT_TRUE(testing::keepsInvariants(*inventory));
    EXPECT_EQ(inventory->state(), StorageScanState::limited);
    ASSERT_FALSE(inventory->issues().empty());
    for (const auto& issue : inventory->issues()) {
        EXPECT_EQ(issue.reason, StorageIssueReason::timeLimit);
        EXPECT_TRUE(inventory->kind(issue.nodeID) == StorageKind::directory);
    }
    EXPECT_EQ(inventory->issues().back().nodeID, 0) << "the root is unfinished and marked last";
}

TEST(ParallelWalk, ProgressKeepsArrivingWhileOneFolderIsListed) {
    constexpr int files = 400;
    FixtureTree tree;
    for (int i = 0; i < files; ++i) tree.file("f" + std::to_string(i), 1);
    for (int threads : {1, 0}) {
        SCOPED_TRACE(threads == 1 ? "serial" : "parallel");
        // A slow folder: each entry takes 2 ms to examine.
        StorageScanner scanner([](const StorageMetadata& metadata, std::string_view) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return metadata;
        });
        scanner.threads = threads;
        std::vector<std::int64_t> reported;
        scanner.scanHere(tree.root(), std::nullopt, StorageScanOptions(1'000'000, 256, 900.0), nullptr,
                         [&](const StorageProgress& progress) { reported.push_back(progress.entries); });
        std::vector<std::int64_t> midway;
        // Leaves out reports of the start and of the finished walk, so that only those made during
        // the listing count.
        for (auto entries : reported)
            if (entries > 1 && entries < files + 1) midway.push_back(entries);
        EXPECT_GE(midway.size(), 3u) << "reports arrive about every 0.1 s of the 0.8 s listing";
        EXPECT_TRUE(std::is_sorted(midway.begin(), midway.end()));
        ASSERT_FALSE(reported.empty());
        // The extra one is the root, which counts as an entry.
        EXPECT_EQ(reported.back(), files + 1);
    }
}

TEST(ParallelWalk, FewDescriptorsStillGiveTheSerialInventory) {
    FixtureTree tree;
    for (int a = 0; a < 10; ++a) {
        const std::string outer = "a" + std::to_string(a);
        tree.folder(outer);
        for (int b = 0; b < 10; ++b) {
            tree.folder(outer + "/b" + std::to_string(b));
            for (int c = 0; c < 3; ++c) tree.file(outer + "/b" + std::to_string(b) + "/f" + std::to_string(c), 10);
        }
    }
    const StorageScanOptions all(1'000'000, 256, 900.0);
    // The serial result is taken here, under the normal descriptor limit, as the yardstick for the
    // restricted runs.
    const std::string serial = scanned(tree.root(), 1, all);
    for (rlim_t descriptors : {rlim_t{8}, rlim_t{64}}) {
        // Lowering the limit in a child keeps it from affecting the rest of the test program.
        std::string parallel = testing::inChild([&] {
            // Counted beyond what this child inherits (the standard three and its pipe
            // in a plain run; a test runner may pass more), the listing's own one aside.
            const auto inherited = static_cast<rlim_t>(std::distance(
                std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator{}));
            // In a plain run the count is 5: three standard descriptors, the pipe and the
            // listing's own, so the limit is 8 or 64 as given. With 9 inherited it becomes 12 or
            // 68. The comparison also keeps the unsigned subtraction from wrapping below zero.
            const rlim_t allowed = descriptors + (inherited > 5 ? inherited - 5 : 0);
            const rlimit limit{allowed, allowed};
            if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) return std::string("setrlimit failed");
            return scanned(tree.root(), 0, all);
        });
        EXPECT_EQ(parallel, serial) << descriptors << " descriptors";
    }
}

} // namespace
} // namespace quarno
