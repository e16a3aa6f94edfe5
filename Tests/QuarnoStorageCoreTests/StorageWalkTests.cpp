/*
 * Runs the storage scanner over real trees, once with the serial walk and once with the parallel
 * one, and checks nodes, sizes, states and issues. The scan helper verifies the inventory's
 * invariants and, if no hook is set, compares the result with a fresh serial scan; tests that need
 * their own cancellation, identity or progress callback call scanHere directly. Hooks run as an
 * entry is inspected and set up the hard cases: they move a fake clock, cancel, throw, alter
 * metadata or change the tree mid-walk. Tests that need other privileges or mounts run in a child
 * process and hand back text.
 */
#include "QuarnoStorageCore/StorageScanner.h"

#include "ChildProcess.h"
#include "InventoryChecks.h"
#include "QuarnoStorageTestSupport/FixtureTree.h"

#include "QuarnoFoundation/Clock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>

namespace quarno {
namespace {

using testing::describe;
using testing::FixtureTree;
using ::testing::HasSubstr;
using testing::keepsInvariants;
using testing::relativePath;

// Entries, depth and seconds, set so high that a test meets a limit only when it passes options of
// its own.
StorageScanOptions generous() { return StorageScanOptions(1'000'000, 256, 900.0); }

// Returns the root's id after recording a failure, so the checks that follow still read a valid
// node.
std::int64_t find(const StorageInventory& inventory, const std::string& relative) {
    for (std::int64_t id = 0; id < inventory.nodeCount(); ++id)
        if (relativePath(inventory, id) == relative) return id;
    ADD_FAILURE() << "no node " << relative;
    return 0;
}

// One "path reason" line per stored issue, in stored order. The root's path is empty, so its lines
// begin with the space, as in " timeLimit". Issues beyond the inventory's cap are counted by
// issueCount() but do not appear here.
std::vector<std::string> issues(const StorageInventory& inventory) {
    std::vector<std::string> lines;
    for (const auto& issue : inventory.issues())
        lines.push_back(relativePath(inventory, issue.nodeID) + " " + std::string(rawValue(issue.reason)));
    return lines;
}

// st_blocks counts 512-byte units whatever block size the file system uses, so the factor must not
// be replaced by st_blksize. The zeroed struct makes a failed lstat yield 0.
std::uint64_t allocatedOf(const std::string& path) {
    struct stat status {};
    ::lstat(path.c_str(), &status);
    return static_cast<std::uint64_t>(status.st_blocks) * 512;
}

// A monotonic clock that stands still until a test moves it.
class ScriptedClock : public Clock {
public:
    double uptime() const override { return seconds; }
    double monotonic() const override { return seconds; }
    // Wall time stays real; only the two readings above are scripted.
    std::chrono::system_clock::time_point now() const override { return std::chrono::system_clock::now(); }
    // Atomic because a hook may move the time on one thread while another reads it. It starts at
    // 100, so a limit of 10 seconds is passed once a test sets it beyond 110.
    std::atomic<double> seconds{100.0};
};

// Every walk test runs twice: with the depth-first walk on one thread (the reference)
// and with the parallel walk the scanner uses by default.
class StorageWalk : public ::testing::TestWithParam<int> {
protected:
    // The test parameter becomes the thread count: 1 gives the serial walk, 0 the parallel one.
    // The clock is a plain pointer to an object the test owns, so it must outlive the scan.
    StorageScanner walker(StorageScanner::Inspect inspect = {}, const Clock* clock = nullptr) const {
        StorageScanner scanner(std::move(inspect), clock);
        scanner.threads = GetParam();
        return scanner;
    }

    // Scans and checks the invariants; without a hook (which may change the tree) the
    // depth-first walk must describe the tree alike.
    std::shared_ptr<const StorageInventory> scan(const std::string& root,
                                                 const StorageScanOptions& options = generous()) const {
        // A fresh walker has no hook, so scans that come through here get the comparison with the
        // serial walk.
        return scan(root, options, walker());
    }
    std::shared_ptr<const StorageInventory> scan(const std::string& root, const StorageScanOptions& options,
                                                 const StorageScanner& scanner) const {
        // A bad root makes scanHere throw before the checks below run; RootChecks relies on that
        // exception passing through.
        auto inventory = scanner.scanHere(root, std::nullopt, options, std::make_shared<StorageCancellation>());
        EXPECT_TRUE(keepsInvariants(*inventory));
        if (!scanner.inspect) {
            // The options are the same, so both walks must also agree on where a limit cuts them
            // off. With the serial parameter this compares two serial runs. Either way the tree
            // has to hold still between the two scans.
            StorageScanner serial;
            serial.threads = 1;
            EXPECT_EQ(describe(*serial.scanHere(root, std::nullopt, options, nullptr)), describe(*inventory));
        }
        return inventory;
    }
};

INSTANTIATE_TEST_SUITE_P(Threads, StorageWalk, ::testing::Values(1, 0),
                         [](const auto& test) { return test.param == 1 ? "serial" : "parallel"; });

TEST_P(StorageWalk, SizesKindsAndOrderOfAPlainTree) {
    FixtureTree tree;
    tree.folder("docs");
    tree.file("docs/a.txt", 1000);
    tree.folder("docs/deep");
    tree.file("docs/deep/b.bin", 5000);
    tree.file("empty");
    tree.folder("Tool.APP");
    tree.file("Tool.APP/binary", 300);
    tree.folder(".app");
    ::mkfifo(tree.path("pipe").c_str(), 0644);

    auto inventory = scan(tree.root());
    EXPECT_EQ(inventory->state(), StorageScanState::complete);
    EXPECT_EQ(inventory->issueCount(), 0);
    // Ten counts the root, docs with its three descendants, empty, Tool.APP with its binary, .app
    // and the pipe.
    EXPECT_EQ(inventory->nodeCount(), 10);
    StorageNode root = inventory->root();
    EXPECT_EQ(root.url, tree.root());
    EXPECT_EQ(root.kind, StorageKind::directory);
    // 1000 + 5000 + 300. Folders add no bytes of their own to the logical or the allocated total,
    // and neither do the empty file and the pipe.
    EXPECT_EQ(root.logicalBytes, 6300u);
    EXPECT_TRUE(root.complete);
    EXPECT_EQ(root.allocatedBytes, allocatedOf(tree.path("docs/a.txt")) + allocatedOf(tree.path("docs/deep/b.bin")) +
                                       allocatedOf(tree.path("Tool.APP/binary")));

    struct Expect {
        std::string path;
        StorageKind kind;
        std::uint64_t logical;
    };
    // The package extension is matched without regard to case, but a name that is nothing except
    // .app stays a plain directory. The pipe is listed as other, with no size.
    const Expect expected[] = {
        {"docs", StorageKind::directory, 6000},       {"docs/a.txt", StorageKind::file, 1000},
        {"docs/deep/b.bin", StorageKind::file, 5000}, {"empty", StorageKind::file, 0},
        {"Tool.APP", StorageKind::package, 300},      {"Tool.APP/binary", StorageKind::file, 300},
        {".app", StorageKind::directory, 0},          {"pipe", StorageKind::other, 0},
    };
    for (const auto& e : expected) {
        StorageNode node = inventory->node(find(*inventory, e.path));
        EXPECT_EQ(node.kind, e.kind) << e.path;
        EXPECT_EQ(node.logicalBytes, e.logical) << e.path;
        EXPECT_TRUE(node.identity) << e.path;
        EXPECT_TRUE(node.modified) << e.path;
        EXPECT_EQ(node.url, tree.path(e.path));
    }
    // A folder is walked completely before its next sibling is read.
    std::int64_t docs = find(*inventory, "docs");
    // docs has exactly three descendants, a.txt, deep and deep/b.bin, so they must take the three
    // ids right after it, in whichever order the listing gives them. The parallel walk has to
    // number its nodes this way too.
    for (std::int64_t id = docs + 1; id <= docs + 3; ++id)
        EXPECT_TRUE(relativePath(*inventory, id).starts_with("docs/")) << relativePath(*inventory, id);
}

TEST_P(StorageWalk, HardLinksAreSizedOnceByTheFirstNode) {
    FixtureTree tree;
    tree.folder("a");
    tree.file("a/original", 4096);
    tree.folder("b");
    tree.hardLink("b/second", "a/original");
    tree.hardLink("a/third", "a/original");

    std::vector<StorageProgress> reports;
    auto scanner = walker();
    // Called directly because the scan helper takes no progress callback.
    auto inventory = scanner.scanHere(tree.root(), std::nullopt, generous(), std::make_shared<StorageCancellation>(),
                                      [&](const StorageProgress& progress) { reports.push_back(progress); });
    ASSERT_TRUE(keepsInvariants(*inventory));
    EXPECT_EQ(inventory->root().logicalBytes, 4096u);
    std::int64_t sized = 0, elsewhere = 0;
    // Starts one past the last id so that std::min can settle on the first sized file.
    std::int64_t first = inventory->nodeCount();
    for (std::int64_t id = 0; id < inventory->nodeCount(); ++id) {
        StorageNode node = inventory->node(id);
        if (node.kind != StorageKind::file) continue;
        if (node.countedElsewhere) {
            ++elsewhere;
            EXPECT_EQ(node.logicalBytes, 0u);
        } else {
            ++sized;
            first = std::min(first, id);
            EXPECT_EQ(node.logicalBytes, 4096u);
        }
    }
    EXPECT_EQ(sized, 1);
    EXPECT_EQ(elsewhere, 2);
    // No file may come before the sized one, so the size belongs to the lowest id among the three
    // names, whichever the listing puts first. Threads may meet the links in another order and
    // still have to arrive at this result.
    for (std::int64_t id = 1; id < first; ++id) EXPECT_NE(inventory->kind(id), StorageKind::file);
    // The first report covers the root alone; the last covers the whole scan, with the shared 4096
    // bytes counted once and not as 12288.
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports.front().entries, 1);
    EXPECT_EQ(reports.back().entries, inventory->nodeCount());
    EXPECT_EQ(reports.back().logicalBytes, 4096u);
}

TEST_P(StorageWalk, LinksAreNeverFollowed) {
    FixtureTree tree;
    tree.folder("real");
    tree.file("real/data", 2000);
    tree.symlink("to-real", tree.path("real"));
    tree.symlink("to-parent", "..");
    tree.symlink("loop-a", "loop-b");
    tree.symlink("loop-b", "loop-a");
    tree.symlink("to-root", "/");

    auto inventory = scan(tree.root());
    EXPECT_EQ(inventory->state(), StorageScanState::complete);
    // Root, real, real/data and the five links. Anything reached through a link would come on top
    // of these eight.
    EXPECT_EQ(inventory->nodeCount(), 8);
    for (std::string name : {"to-real", "to-parent", "loop-a", "loop-b", "to-root"}) {
        StorageNode link = inventory->node(find(*inventory, name));
        EXPECT_EQ(link.kind, StorageKind::symbolicLink);
        EXPECT_TRUE(link.children.empty());
        // lstat describes the link itself, whose size is the length of its target text: 2 for
        // "..", 1 for "/".
        struct stat status {};
        ::lstat(tree.path(name).c_str(), &status);
        EXPECT_EQ(link.logicalBytes, static_cast<std::uint64_t>(status.st_size)) << "sized by the link itself";
    }
}

TEST_P(StorageWalk, RootChecks) {
    FixtureTree tree;
    tree.folder("folder");
    tree.file("file", 10);
    tree.symlink("link", tree.path("folder"));
    struct Case {
        std::string root;
        StorageScanError::Kind kind;
        int error;
    };
    // An empty root is its own kind of error and has no errno. The others are unavailable, and the
    // errno tells a missing folder from a path that is a file or passes through one.
    const Case cases[] = {
        {"", StorageScanError::Kind::notDirectory, 0},
        {tree.path("missing"), StorageScanError::Kind::unavailable, ENOENT},
        {tree.path("file"), StorageScanError::Kind::unavailable, ENOTDIR},
        {tree.path("file/below"), StorageScanError::Kind::unavailable, ENOTDIR},
    };
    for (const auto& c : cases) {
        try {
            scan(c.root);
            ADD_FAILURE() << c.root << " scanned";
        } catch (const StorageScanError& error) {
            EXPECT_EQ(error.kind(), c.kind) << c.root;
            EXPECT_EQ(error.errnoValue(), c.error) << c.root;
        }
    }
    // Without an expected identity the root's links are resolved first.
    EXPECT_EQ(scan(tree.path("link"))->root().url, tree.path("folder"));
    // Dots and trailing slashes are dropped as well, so one folder gets one root path however it
    // was written.
    EXPECT_EQ(scan(tree.path("folder") + "/./")->root().url, tree.path("folder"));
}

TEST_P(StorageWalk, ExpectedIdentityMustStillHold) {
    FixtureTree tree;
    tree.folder("folder");
    tree.symlink("link", tree.path("folder"));
    auto scanner = walker();
    auto first = scan(tree.path("folder"));
    StorageIdentity identity = *first->root().identity;
    // The scan helper passes no identity, so the calls in this test go to scanHere directly.
    auto again = scanner.scanHere(tree.path("folder"), identity, generous(), nullptr);
    EXPECT_EQ(again->root().identity, identity);

    // Same device, different inode: what a scan would meet if the folder had been replaced since
    // it was first seen. The path still exists, so only the identity check can refuse it.
    StorageIdentity other{identity.device, identity.inode + 12345};
    try {
        scanner.scanHere(tree.path("folder"), other, generous(), nullptr);
        ADD_FAILURE() << "another identity scanned";
    } catch (const StorageScanError& error) {
        EXPECT_EQ(error.errnoValue(), ESTALE);
    }
    // With an expected identity the path is only standardised, so a link root is refused.
    EXPECT_THROW(scanner.scanHere(tree.path("link"), identity, generous(), nullptr), StorageScanError);
}

TEST_P(StorageWalk, EntryAndDepthLimits) {
    FixtureTree tree;
    tree.folder("a");
    tree.folder("a/b");
    tree.file("a/b/f1", 10);
    tree.file("a/b/f2", 20);
    tree.file("a/f3", 30);
    tree.file("g", 40);
    const std::int64_t all = 7;
    struct Case {
        std::int64_t entries, depth;
        std::int64_t nodes;
        StorageScanState state;
        std::vector<std::string> issues;
    };
    // The tree has 7 nodes. An entry limit of exactly 7 is complete, because the limit is hit only
    // when a further entry turns up. Depth 0 lists a and g but does not read a, giving 3 nodes;
    // depth 1 also lists a/b and a/f3, giving 5. Entry limits end as limited, depth limits as
    // partial, since the walk goes on elsewhere.
    const Case cases[] = {
        {1, 256, 1, StorageScanState::limited, {" entryLimit"}},
        {all, 256, all, StorageScanState::complete, {}},
        {4, 256, 4, StorageScanState::limited, {"a/b entryLimit"}},
        {all - 1, 256, all - 1, StorageScanState::limited, {" entryLimit"}},
        {1'000, 0, 3, StorageScanState::partial, {"a depthLimit"}},
        {1'000, 1, 5, StorageScanState::partial, {"a/b depthLimit"}},
        {1'000, 2, all, StorageScanState::complete, {}},
    };
    for (const auto& c : cases) {
        auto inventory = scan(tree.root(), StorageScanOptions(c.entries, c.depth, 900.0));
        SCOPED_TRACE(describe(*inventory));
        EXPECT_EQ(inventory->nodeCount(), c.nodes);
        EXPECT_EQ(inventory->state(), c.state);
        // Listing order decides which nodes fit; compare the issue's reason and
        // whether it sits on a folder being read.
        ASSERT_EQ(inventory->issues().size(), c.issues.size());
        for (std::size_t i = 0; i < c.issues.size(); ++i) {
            const auto& issue = inventory->issues()[i];
            auto want = c.issues[i];
            // Splits at the first space, so " entryLimit" gives an empty path, the root.
            EXPECT_EQ(std::string(rawValue(issue.reason)), want.substr(want.find(' ') + 1));
            if (issue.reason == StorageIssueReason::entryLimit) {
                EXPECT_TRUE(inventory->kind(issue.nodeID) == StorageKind::directory);
                // The issue may sit on a deeper folder, but being incomplete carries up to the
                // root.
                EXPECT_FALSE(inventory->root().complete);
            } else {
                EXPECT_EQ(relativePath(*inventory, issue.nodeID), want.substr(0, want.find(' ')));
            }
        }
        if (c.state == StorageScanState::limited) {
            EXPECT_EQ(inventory->issueCount(), 1) << "ancestors get no issue";
        }
    }
}

TEST_P(StorageWalk, TimeLimitMarksEveryOpenFolder) {
    FixtureTree tree;
    tree.folder("one");
    tree.folder("one/two");
    tree.folder("one/two/three");
    tree.file("one/two/three/late", 5);
    tree.file("one/two/three/later", 5);
    ScriptedClock clock;
    auto scanner = walker(
        [&](const StorageMetadata& metadata, std::string_view path) {
            // The slashes match entries inside three, not the folder itself. The jump from 100 to
            // 1000 is far past the 10 second limit and comes while the root, one, two and three
            // are all open.
            if (path.find("/three/") != std::string_view::npos) clock.seconds = 1'000.0;
            return metadata;
        },
        &clock);
    auto inventory = scan(tree.root(), StorageScanOptions(1'000, 256, 10.0), scanner);
    EXPECT_EQ(inventory->state(), StorageScanState::limited);
    EXPECT_EQ(inventory->issueCount(), 4);
    // The order runs from the innermost folder out to the root. The entry limit marks a single
    // folder, but here all four open ones get an issue.
    EXPECT_THAT(issues(*inventory),
                ::testing::ElementsAre("one/two/three timeLimit", "one/two timeLimit", "one timeLimit", " timeLimit"));
    // Four folders and the one file whose inspection moved the clock; the other file is left out.
    EXPECT_EQ(inventory->nodeCount(), 5) << "the walk stops after the entry that crossed the limit";
}

TEST_P(StorageWalk, CancellationKeepsWhatWasFound) {
    FixtureTree tree;
    tree.folder("a");
    tree.folder("a/b");
    for (int i = 0; i < 20; ++i) tree.file("a/b/f" + std::to_string(i), 1);
    tree.file("z", 1);
    auto cancellation = std::make_shared<StorageCancellation>();
    int seen = 0;
    auto scanner = walker([&](const StorageMetadata& metadata, std::string_view path) {
        // Cancels from inside the walk, at the fifth entry of a/b, while a/b, a and the root are
        // still open. The count then moves past 5, so cancel() is not repeated.
        if (path.find("/a/b/") != std::string_view::npos && ++seen == 5) cancellation->cancel();
        return metadata;
    });
    // The scan helper makes its own cancellation object, so the one the hook holds has to be
    // passed here.
    auto inventory = scanner.scanHere(tree.root(), std::nullopt, generous(), cancellation);
    ASSERT_TRUE(keepsInvariants(*inventory));
    EXPECT_EQ(inventory->state(), StorageScanState::cancelled);
    // Cancellation shows in the state and in the complete flags of the open folders, but is not
    // recorded as an issue of any folder.
    EXPECT_EQ(inventory->issueCount(), 0);
    EXPECT_FALSE(inventory->node(find(*inventory, "a/b")).complete);
    EXPECT_FALSE(inventory->node(find(*inventory, "a")).complete);
    EXPECT_FALSE(inventory->root().complete);
    EXPECT_LT(inventory->nodeCount(), 25);
}

TEST_P(StorageWalk, InvalidNamesAreSkippedAndIssuesCapped) {
    FixtureTree tree;
    tree.folder("odd");
    tree.file("odd/fine", 1);
    // The number is appended at run time, because digits written straight after \xff in the
    // literal would be read as part of the escape. The byte 0xFF does not occur in UTF-8, so all
    // 300 names are invalid.
    for (int i = 0; i < 300; ++i) tree.file("odd/bad\xff" + std::to_string(i), 1);
    // 0xC3 opens a two-byte sequence, but 0x28 cannot continue it; 0xA9 in the next name can.
    tree.file("odd/\xc3\x28", 1);
    tree.file("odd/caf\xc3\xa9", 1);
    auto inventory = scan(tree.root());
    EXPECT_EQ(inventory->nodeCount(), 4) << "root, odd, fine and the valid accented name";
    // 300 names with 0xFF and the one broken pair make 301. All of them are counted but only the
    // first 256 are stored, so the list stays bounded however many bad names a folder holds.
    EXPECT_EQ(inventory->issueCount(), 301);
    EXPECT_EQ(inventory->issues().size(), 256u);
    for (const auto& issue : inventory->issues()) {
        EXPECT_EQ(issue.reason, StorageIssueReason::invalidName);
        // A skipped name has no node, so its issue is put on the folder that holds it.
        EXPECT_EQ(relativePath(*inventory, issue.nodeID), "odd");
    }
    EXPECT_EQ(inventory->state(), StorageScanState::partial);
}

TEST_P(StorageWalk, InspectFailuresBecomeUnavailableNodes) {
    FixtureTree tree;
    tree.file("refused", 10);
    tree.file("broken", 10);
    tree.file("odd", 10);
    tree.file("fine", 10);
    // An exception from the hook costs one entry, not the scan. EACCES becomes permission; EIO and
    // a thrown int, which is no std::exception at all, both become unreadable.
    auto scanner = walker([](const StorageMetadata& metadata, std::string_view path) {
        if (path.ends_with("/refused")) throw std::system_error(EACCES, std::generic_category());
        if (path.ends_with("/broken")) throw std::system_error(EIO, std::generic_category());
        if (path.ends_with("/odd")) throw 42;
        return metadata;
    });
    auto inventory = scan(tree.root(), generous(), scanner);
    EXPECT_EQ(inventory->state(), StorageScanState::partial);
    EXPECT_THAT(issues(*inventory),
                ::testing::UnorderedElementsAre("refused permission", "broken unreadable", "odd unreadable"));
    // The metadata had been read when the hook threw, yet the node keeps none of it: no identity,
    // no time and no bytes, so the root's total is just the 10 of fine.
    StorageNode refused = inventory->node(find(*inventory, "refused"));
    EXPECT_EQ(refused.kind, StorageKind::unavailable);
    EXPECT_FALSE(refused.identity);
    EXPECT_FALSE(refused.modified);
    EXPECT_EQ(inventory->root().logicalBytes, 10u);
}

TEST_P(StorageWalk, AFolderOnAnotherDeviceIsNotEntered) {
    FixtureTree tree;
    tree.folder("mounted");
    tree.file("mounted/inside", 100);
    tree.file("here", 7);
    auto scanner = walker([](const StorageMetadata& metadata, std::string_view path) {
        StorageMetadata changed = metadata;
        // To the walk a different device number means another volume, so the case can be tested
        // without the right to mount anything.
        if (path.ends_with("/mounted")) changed.device += 1;
        return changed;
    });
    auto inventory = scan(tree.root(), generous(), scanner);
    EXPECT_THAT(issues(*inventory), ::testing::ElementsAre("mounted otherVolume"));
    // The root, here and mounted: the folder keeps its node, and only what it holds is missing,
    // along with its 100 bytes.
    EXPECT_EQ(inventory->nodeCount(), 3);
    EXPECT_EQ(inventory->root().logicalBytes, 7u);
    EXPECT_EQ(inventory->state(), StorageScanState::partial);
}

TEST_P(StorageWalk, ChangesDuringTheWalk) {
    struct Case {
        const char* name;
        // Runs when the walk inspects `trigger`.
        std::function<void(const FixtureTree&, const FixtureTree&)> change;
        std::vector<std::string> issues;
    };
    // Adding, removing or renaming an entry alters the timestamp of the folder that holds it, so
    // work is marked in all three cases. work/sub gets its own issue when the path no longer leads
    // to the folder that was inspected.
    const Case cases[] = {
        {"a file appears in the folder being read",
         [](const FixtureTree& tree, const FixtureTree&) { tree.file("work/new", 1); },
         {"work changed"}},
        {"the folder is replaced between stat and open",
         [](const FixtureTree& tree, const FixtureTree& outside) {
             // Moved away and not deleted: the old folder keeps its inode number in use, so the
             // new work/sub cannot be given the same one and pass for it. rename works only within
             // one file system, so both fixture trees must share one.
             std::rename(tree.path("work/sub").c_str(), outside.path("moved").c_str());
             tree.folder("work/sub");
         },
         {"work/sub changed", "work changed"}},
        {"the folder vanishes between stat and open",
         [](const FixtureTree& tree, const FixtureTree& outside) {
             std::rename(tree.path("work/sub").c_str(), outside.path("moved").c_str());
         },
         {"work/sub changed", "work changed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureTree tree, outside;
        tree.folder("work");
        tree.folder("work/sub");
        tree.file("work/sub/x", 3);
        auto scanner = walker([&](const StorageMetadata& metadata, std::string_view path) {
            // The metadata has been read and the folder is not yet opened, so the change lands in
            // exactly that gap. The comparison is on the full path, so entries inside work/sub do
            // not set it off again.
            if (path == tree.path("work/sub")) c.change(tree, outside);
            return metadata;
        });
        auto inventory = scan(tree.root(), generous(), scanner);
        EXPECT_THAT(issues(*inventory), ::testing::UnorderedElementsAreArray(c.issues));
        EXPECT_EQ(inventory->state(), StorageScanState::partial);
    }
}

TEST_P(StorageWalk, AnEntryThatVanishesBeforeItsStatIsUnreadable) {
    FixtureTree tree;
    tree.folder("work");
    for (int i = 0; i < 10; ++i) tree.file("work/f" + std::to_string(i), 1);
    // File systems with a coarse clock (tmpfs, ext4 before Linux 6.13) would stamp the removals
    // below with the very time the folder got when its files were made; an older stamp shows them.
    const struct timespec anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    // Has to come after the files are made, since creating each one stamps the folder again.
    ASSERT_EQ(::utimensat(AT_FDCWD, tree.path("work").c_str(), anHourAgo, 0), 0);
    std::string removed;
    auto scanner = walker([&](const StorageMetadata& metadata, std::string_view path) {
        // The first unlink fills removed, so later calls skip this block. The entry being
        // inspected is spared, which leaves one survivor out of ten.
        if (removed.empty() && path.find("/work/") != std::string_view::npos) {
            // Remove every other entry; the listing already holds their names.
            for (int i = 0; i < 10; ++i) {
                std::string candidate = tree.path("work/f" + std::to_string(i));
                if (candidate != path && ::unlink(candidate.c_str()) == 0) removed = candidate;
            }
        }
        return metadata;
    });
    auto inventory = scan(tree.root(), generous(), scanner);
    std::int64_t unavailable = 0;
    for (std::int64_t id = 0; id < inventory->nodeCount(); ++id)
        if (inventory->kind(id) == StorageKind::unavailable) ++unavailable;
    // A listed name whose stat fails still gets a node, so the nine show up as unavailable and do
    // not silently drop out. The issue on work comes on top of their nine.
    EXPECT_EQ(unavailable, 9);
    auto lines = issues(*inventory);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.ends_with(" unreadable"); }), 9);
    EXPECT_THAT(lines, ::testing::Contains("work changed"));
}

TEST_P(StorageWalk, RefusedFoldersAndEntries) {
    FixtureTree tree;
    tree.folder("closed");
    tree.file("closed/secret", 100);
    tree.folder("listable");
    tree.file("listable/hidden", 100);
    tree.file("open", 5);
    ::chmod(tree.path("closed").c_str(), 0000);
    ::chmod(tree.path("listable").c_str(), 0444); // names readable, entries not statable
    // Root ignores permission bits, so the scan runs in a child that gives up its privileges. Its
    // findings come back as text, a broken invariant included, and are checked in the parent; SKIP
    // likewise has to be acted on there.
    std::string result = testing::inChild([&]() -> std::string {
        if (!testing::dropPrivileges()) return "SKIP";
        auto inventory = walker().scanHere(tree.root(), std::nullopt, generous(), nullptr);
        std::string text = keepsInvariants(*inventory) ? "" : "invariants broken\n";
        // Met inside a tree, the closed folder is only an issue; as the root of a scan it must
        // raise an error, because there is nothing else to deliver.
        try {
            walker().scanHere(tree.path("closed"), std::nullopt, generous(), nullptr);
            text += "closed root scanned\n";
        } catch (const StorageScanError& error) {
            text += "root: " + error.errorDescription() + "\n";
        }
        return text + describe(*inventory);
    });
    if (result == "SKIP") GTEST_SKIP() << "could not drop root privileges to test refused access";
    EXPECT_THAT(result, HasSubstr("! closed permission\n"));
    EXPECT_THAT(result, HasSubstr("! listable/hidden permission\n"));
    EXPECT_THAT(result, HasSubstr("listable/hidden unavailable 0 0 incomplete\n"));
    EXPECT_THAT(result, HasSubstr("root: This folder could not be read."));
    // Two issues in all: closed cannot be opened, and listable can be read but its one entry
    // cannot be inspected.
    EXPECT_THAT(result, HasSubstr("\npartial 2\n"));
    // The root's line starts with its empty path, and only the 5 bytes of open count. A newline
    // stands before it because the "root: " message precedes the description.
    EXPECT_THAT(result, HasSubstr("\n directory 5 "));
}

TEST_P(StorageWalk, MountsInsideTheTreeStayOut) {
    FixtureTree tree;
    tree.folder("memory");
    tree.folder("source");
    tree.file("source/data", 500);
    tree.folder("bound");
    std::string result = testing::inChild([&]() -> std::string {
        // A mount namespace of its own, with propagation switched off from / downwards, keeps the
        // mounts below from reaching the rest of the system. They go away with the child.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return "SKIP";
        if (::mount("quarno", tree.path("memory").c_str(), "tmpfs", 0, "size=1m") != 0) return "SKIP";
        // A bind mount shows the same device number as its source, so comparing devices, which is
        // enough for the tmpfs, cannot reveal it. The scanner has to recognise the mount point by
        // other means, and this case holds it to that.
        if (::mount(tree.path("source").c_str(), tree.path("bound").c_str(), nullptr, MS_BIND, nullptr) != 0)
            return "SKIP";
        // Created after the mount, so the file lies in the tmpfs and would be listed if the walk
        // went in.
        FILE* file = std::fopen(tree.path("memory/in-memory").c_str(), "w");
        if (file) std::fclose(file);
        auto inventory = walker().scanHere(tree.root(), std::nullopt, generous(), nullptr);
        return (keepsInvariants(*inventory) ? "" : "invariants broken\n") + describe(*inventory);
    });
    if (result == "SKIP") GTEST_SKIP() << "needs a private mount namespace (root or unshare) for tmpfs and bind mounts";
    EXPECT_THAT(result, HasSubstr("! memory otherVolume\n"));
    EXPECT_THAT(result, HasSubstr("! bound otherVolume\n"));
    EXPECT_THAT(result, ::testing::Not(HasSubstr("in-memory")));
    EXPECT_THAT(result, ::testing::Not(HasSubstr("bound/data")));
    // Only source/data counts. Nothing is put before the description here, so the root's line
    // opens the text.
    EXPECT_THAT(result, ::testing::StartsWith(" directory 500 "));
    EXPECT_THAT(result, HasSubstr("\npartial 2\n"));
}

TEST_P(StorageWalk, BackgroundScanDeliversItsInventory) {
    FixtureTree tree;
    tree.folder("a");
    tree.file("a/b", 10);
    auto scanner = walker();
    // Atomic because the callback may run on the scan's own thread and not on the test's.
    std::atomic<int> reports{0};
    auto future = scanner.scan(tree.root(), std::nullopt, generous(), std::make_shared<StorageCancellation>(),
                               [&](const StorageProgress&) { ++reports; });
    auto inventory = future.get();
    EXPECT_EQ(inventory->nodeCount(), 3);
    EXPECT_EQ(inventory->state(), StorageScanState::complete);
    EXPECT_GE(reports.load(), 2);

    auto cancelled = std::make_shared<StorageCancellation>();
    cancelled->cancel();
    auto stopped = scanner.scan(tree.root(), std::nullopt, generous(), cancelled).get();
    // A scan cancelled before it starts still delivers an inventory, with the root as its only
    // node, so a caller gets a result to read and not an error.
    EXPECT_EQ(stopped->state(), StorageScanState::cancelled);
    EXPECT_EQ(stopped->nodeCount(), 1);

    // scan() does not throw for a bad root; the error waits in the future until get(). The
    // cancellation passed here is already set, so the root must be checked first for the error to
    // win over a cancelled result.
    auto failed = scanner.scan(tree.path("missing"), std::nullopt, generous(), cancelled);
    EXPECT_THROW(failed.get(), StorageScanError);
}

} // namespace
} // namespace quarno
