/*
 * Builds small trees, scans them before and after known changes, and checks what the comparison
 * reports: deltas, added and gone items, growth order, and doubt where a scan stopped early. The
 * earlier scan is reduced to a summary, taken before the tree changes because nothing else
 * remembers the old sizes. The summary tests start from hand-built inventories and check trimming
 * to a byte budget and the encoded form; the history test saves such summaries and reads them
 * back. Two tests patch the encoding at fixed byte offsets, so a format change must reach both.
 */
#include "QuarnoStorageCore/StorageScanComparison.h"
#include "QuarnoStorageCore/StorageScanHistory.h"
#include "QuarnoStorageCore/StorageScanner.h"

#include "InventoryChecks.h"
#include "QuarnoStorageTestSupport/FixtureTree.h"
#include "QuarnoStorageTestSupport/TestInventory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <cstdio>

namespace quarno {
namespace {

using testing::FixtureTree;
using testing::relativePath;
using Status = StorageScanComparison::Status;

// A million entries, 256 levels and 900 seconds: far beyond these trees, so a scan with these
// options ends because the tree does, not at a limit.
StorageScanOptions generous() { return StorageScanOptions(1'000'000, 256, 900.0); }

std::shared_ptr<const StorageInventory> scan(const std::string& root, const StorageScanOptions& options = generous()) {
    return StorageScanner().scanHere(root, std::nullopt, options, nullptr);
}

// Falls back to id 0, the root, after recording the failure, so the caller goes on with a valid
// id. An empty path finds the root, whose relative path is empty.
std::int64_t find(const StorageInventory& inventory, const std::string& relative) {
    for (std::int64_t id = 0; id < inventory.nodeCount(); ++id)
        if (relativePath(inventory, id) == relative) return id;
    ADD_FAILURE() << "no node " << relative;
    return 0;
}

// "path status delta" per node, "uncertain" when a scan could not tell, and the gone
// items per folder.
std::string changes(const StorageInventory& now, const StorageScanComparison& comparison) {
    std::string text;
    for (std::int64_t id = 0; id < now.nodeCount(); ++id) {
        const auto change = comparison.change(now, id, StorageMetric::logical);
        text += relativePath(now, id) + " ";
        text += change.status == Status::matched ? "matched" : change.status == Status::added ? "added" : "unknown";
        // Unknown means the earlier summary has no answer for this node, so its line carries no
        // number that could be taken for growth.
        if (change.status != Status::unknown) text += " " + std::to_string(change.delta);
        text += change.uncertain ? " uncertain\n" : "\n";
        for (const auto* gone : comparison.gone(id, StorageMetric::logical))
            text +=
                "  gone " + std::string(comparison.earlier().name(*gone)) + " " + std::to_string(gone->logical) + "\n";
    }
    return text;
}

// Sets the length without writing data, so a gigabyte takes hardly any blocks where the file
// system supports sparse files; compare logical bytes, not allocated ones. ASSERT_* returns only
// from this helper, so the calling test runs on after a failure here.
void sparseFile(const std::string& path, off_t size) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(descriptor, 0);
    ASSERT_EQ(::ftruncate(descriptor, size), 0);
    ::close(descriptor);
}

TEST(StorageScanComparison, TwoScansOfATreeWithKnownGrowth) {
    FixtureTree tree;
    tree.folder("photos");
    tree.file("photos/one.jpg", 1000);
    tree.folder("photos/2026");
    tree.file("photos/2026/a.jpg", 500);
    tree.folder("old");
    tree.file("old/log.txt", 300);
    tree.file("notes.txt", 200);
    tree.folder("same");
    tree.file("same/x", 10);
    // The inventory is a temporary that may be gone after this line, so the summary has to hold
    // all it needs by itself.
    auto before = std::make_shared<const StorageScanSummary>(StorageScanSummary::of(*scan(tree.root()), generous()));
    ASSERT_TRUE(before->includesFiles());

    tree.file("photos/2026/b.jpg", 4000);
    tree.file("notes.txt", 50);
    ::unlink(tree.path("old/log.txt").c_str());
    ::rmdir(tree.path("old").c_str());
    tree.folder("new");
    tree.file("new/big", 700);
    auto now = scan(tree.root());
    auto comparison = StorageScanComparison::compare(*now, before);

    // The root's delta nets everything below it: +4000 for b.jpg, +700 for new/big, -150 for
    // notes.txt (200 to 50) and -300 for the removed log make 4250. A removed folder is listed
    // once, under the parent that lost it, with its whole former size; old/log.txt gets no line of
    // its own.
    const std::string expected =
        " matched 4250\n"
        "  gone old 300\n"
        "photos matched 4000\n"
        "photos/one.jpg matched 0\n"
        "photos/2026 matched 4000\n"
        "photos/2026/a.jpg matched 0\n"
        "photos/2026/b.jpg added 4000\n"
        "notes.txt matched -150\n"
        "same matched 0\n"
        "same/x matched 0\n"
        "new added 700\n"
        "new/big added 700\n";
    // Listing order is the file system's; compare line sets.
    auto lines = [](const std::string& text) {
        // A line is stored only when its newline arrives, so both texts must end with one.
        std::vector<std::string> result;
        std::string line;
        for (char c : text) {
            if (c != '\n') {
                line += c;
                continue;
            }
            result.push_back(line);
            line.clear();
        }
        std::sort(result.begin(), result.end());
        return result;
    };
    EXPECT_EQ(lines(changes(*now, *comparison)), lines(expected));

    // Only children that still exist are ranked, by signed delta: photos +4000, new +700, same 0,
    // notes.txt -150. The last two arguments act as offset and count, so starting at 3 leaves just
    // notes.txt; the removed folder takes no place.
    const auto order = comparison->byGrowth(*now, 0, StorageMetric::logical, 0, 10);
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(relativePath(*now, order[0]), "photos");
    EXPECT_EQ(relativePath(*now, order[1]), "new");
    EXPECT_EQ(relativePath(*now, order[3]), "notes.txt");
    EXPECT_EQ(comparison->byGrowth(*now, 0, StorageMetric::logical, 3, 10).size(), 1u);
}

TEST(StorageScanComparison, AGigabyteAddedDeepDownLeadsAtEveryLevel) {
    FixtureTree tree;
    for (const char* folder : {"a", "a/b", "a/b/c", "d", "e"}) tree.folder(folder);
    tree.file("d/large", 50'000'000);
    tree.file("e/small", 100);
    auto before = std::make_shared<const StorageScanSummary>(StorageScanSummary::of(*scan(tree.root()), generous()));
    sparseFile(tree.path("a/b/c/download.iso"), 1'000'000'000);
    tree.file("e/small", 5'000'000);
    auto now = scan(tree.root());
    auto comparison = StorageScanComparison::compare(*now, before);
    // e grows too, by 4,999,900 bytes, and d is large but unchanged, yet the child that leads to
    // the new file must come first. From the root, a and a/b that is a, b and c in turn, each with
    // the full gigabyte as its delta.
    for (const char* folder : {"", "a", "a/b"}) {
        const auto order = comparison->byGrowth(*now, find(*now, folder), StorageMetric::logical, 0, 1);
        ASSERT_EQ(order.size(), 1u);
        EXPECT_EQ(comparison->change(*now, order[0], StorageMetric::logical).delta, 1'000'000'000) << folder;
    }
    EXPECT_EQ(relativePath(*now, comparison->byGrowth(*now, 0, StorageMetric::logical, 0, 1)[0]), "a");
}

TEST(StorageScanComparison, ScansThatHitTheirLimitsAreMarkedNotShrunk) {
    FixtureTree tree;
    tree.folder("wide");
    for (int i = 0; i < 20; ++i) tree.file("wide/f" + std::to_string(i), 100);
    tree.folder("small");
    tree.file("small/x", 5);
    auto full = scan(tree.root());
    auto before = std::make_shared<const StorageScanSummary>(StorageScanSummary::of(*full, generous()));
    // The entry limit stops the new scan inside "wide": it looks smaller, but it is not known to be.
    auto limited = scan(tree.root(), StorageScanOptions(10, 256, 900.0));
    ASSERT_EQ(limited->state(), StorageScanState::limited);
    // Ten nodes include the root and wide, so at most eight of the 100-byte files are counted: 800
    // bytes against 2005 before. The delta is negative although nothing was deleted, and only the
    // uncertain flag tells the two apart.
    auto comparison = StorageScanComparison::compare(*limited, before);
    const auto root = comparison->change(*limited, 0, StorageMetric::logical);
    EXPECT_LT(root.delta, 0);
    EXPECT_TRUE(root.uncertain);
    // And the other way round: growth against an earlier limited scan is not trusted either.
    auto earlier = std::make_shared<const StorageScanSummary>(
        StorageScanSummary::of(*limited, StorageScanOptions(10, 256, 900.0)));
    EXPECT_TRUE(earlier->hitLimits());
    EXPECT_EQ(earlier->maxEntries(), 10);
    auto later = StorageScanComparison::compare(*full, earlier);
    EXPECT_TRUE(later->change(*full, find(*full, "wide"), StorageMetric::logical).uncertain);
    // What the earlier scan never reached is not known to be new.
    for (std::int64_t id = 1; id < full->nodeCount(); ++id) {
        const auto change = later->change(*full, id, StorageMetric::logical);
        if (change.status == Status::added) {
            EXPECT_TRUE(change.uncertain) << relativePath(*full, id);
        }
    }
}

TEST(StorageScanSummary, KeepsWhatFitsLevelByLevel) {
    testing::TestInventory built("/data");
    const auto a = built.folder(0, "a");
    const auto b = built.folder(a, "b");
    built.file(b, "deep.bin", 7);
    built.file(a, "file.bin", 3);
    built.folder(0, "c");
    auto inventory = built.build();

    const auto everything = StorageScanSummary::of(*inventory, generous());
    EXPECT_TRUE(everything.includesFiles());
    EXPECT_EQ(everything.records().size(), 6u);
    EXPECT_EQ(everything.records()[1].items, 3u); // b, deep.bin, file.bin

    // Room for the root and its folders only: "a" and "c" are kept, what they hold is not.
    const auto shallow = StorageScanSummary::of(*inventory, generous(), 64 + 6 + 32 * 3 + 2);
    // The budget is 168 bytes. Its 32 * 3 + 2 part is three records plus the one-letter names of a
    // and c, the same record size that the byte offsets in the next test use; keeping b as well
    // would take 33 more.
    EXPECT_FALSE(shallow.includesFiles());
    EXPECT_EQ(shallow.folderDepth(), 1);
    ASSERT_EQ(shallow.records().size(), 3u);
    auto later = StorageScanComparison::compare(*inventory, std::make_shared<const StorageScanSummary>(shallow));
    EXPECT_EQ(later->change(*inventory, a, StorageMetric::logical).status, Status::matched);
    // b exists on both sides, but the trimmed summary stops above it, so it must be unknown and
    // not added. Likewise gone() has to stay empty for a folder whose contents were not recorded.
    EXPECT_EQ(later->change(*inventory, b, StorageMetric::logical).status, Status::unknown);
    EXPECT_TRUE(later->gone(a, StorageMetric::logical).empty());
}

TEST(StorageScanSummary, ReadsBackOnlyWhatItWrote) {
    testing::TestInventory built("/data");
    const auto a = built.folder(0, "a");
    built.file(a, "f", 9);
    const auto summary = StorageScanSummary::of(*built.build(), StorageScanOptions(250'000, 128, 180.0));
    const std::string bytes = summary.encoded();
    auto again = StorageScanSummary::decode(bytes);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->encoded(), bytes);
    EXPECT_EQ(again->rootPath(), "/data");
    EXPECT_EQ(again->maxDuration(), 180.0);
    EXPECT_EQ(again->records()[2].depth, 2);

    // Header: 8 magic + 4 + 8 + 8 + 1 + 1 + 2 + 8 + 8 + 8 + 4 = 60, the root path, the count, then records.
    const std::size_t records = 60 + 5 + 4;
    // Each call changes one byte of a valid encoding, so a refusal can be laid to that byte alone.
    // With /data as the root path, records is 69. The root's record is 32 bytes with no name and
    // a's is 33 with its one letter, so f starts 33 bytes after a. Within a record the parent sits
    // at offset 0, the kind at 4 and the name at 32.
    auto broken = [&](std::size_t at, char value) {
        std::string copy = bytes;
        copy[at] = value;
        return copy;
    };
    const std::string cases[] = {
        "",
        bytes.substr(0, bytes.size() - 1),
        bytes + "x",
        broken(0, 'X'),                       // magic
        broken(8, 2),                         // format version
        broken(28, 9),                        // state
        broken(records, 0),                   // the root with a parent
        broken(records + 32 + 0, 1),          // "a" under itself
        broken(records + 32 + 0 + 33 + 0, 5), // "f" under a later record
        broken(records + 32 + 32, '/'),       // a name with a slash
        broken(records + 32 + 4, 42),         // a kind that does not exist
    };
    for (const std::string& bad : cases) EXPECT_FALSE(StorageScanSummary::decode(bad)) << bad.size();
}

TEST(StorageScanHistory, KeepsTheNewestTenOfEachFolder) {
    FixtureTree tree;
    StorageScanHistory history(tree.path("state/quarno-tirel/scans"));
    using namespace std::chrono;
    // The loop index is also the file's size, so a loaded summary reveals which save it came from:
    // of 0 to 11, the scans 2 to 11 should remain.
    for (int i = 0; i < 12; ++i) {
        testing::TestInventory built("/home/me");
        built.file(0, "f", static_cast<std::uint64_t>(i));
        auto inventory = built.build();
        // Scans finishing a minute apart, from a hand-built inventory that carries no time.
        auto summary = StorageScanSummary::of(*inventory, generous());
        std::string bytes = summary.encoded();
        const auto finished = static_cast<std::uint64_t>(1'800'000'000'000 + i * 60'000);
        // Patches the finish time in place, low byte first. Offset 20 follows 8 bytes of magic, 4
        // of version and one 8-byte field. The time is in milliseconds, so 60'000 is one minute.
        for (std::size_t b = 0; b < 8; ++b) bytes[20 + b] = static_cast<char>((finished >> (8 * b)) & 0xFF);
        ASSERT_TRUE(history.save(*StorageScanSummary::decode(bytes)));
    }
    testing::TestInventory other("/srv");
    ASSERT_TRUE(history.save(StorageScanSummary::of(*other.build(), generous())));

    auto entries = history.list("/home/me");
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_GT(entries.front().finished, entries.back().finished);
    auto newest = history.load(entries.front(), "/home/me");
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->records()[1].logical, 11u);
    // An entry is good only for the folder it was saved from. The cap of ten also counts per
    // folder, so the single scan of /srv survives the twelve of /home/me.
    EXPECT_FALSE(history.load(entries.front(), "/srv"));
    EXPECT_EQ(history.list("/srv").size(), 1u);

    // A damaged file is passed over; a name not of our making is never opened.
    FILE* file = std::fopen((history.folder() + "/" + entries.front().file).c_str(), "w");
    std::fputs("damaged", file);
    std::fclose(file);
    // Nine, not ten: no older scan steps in for the damaged newest one.
    EXPECT_EQ(history.list("/home/me").size(), 9u);
    EXPECT_FALSE(history.load({"../../etc/passwd", {}, StorageScanState::complete}, "/home/me"));
}

} // namespace
} // namespace quarno
