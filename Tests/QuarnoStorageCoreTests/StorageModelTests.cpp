/*
 * Tests the small value types around a scan and the builder that makes an inventory. The
 * enumerations, options, errors and cancellation token are checked alone, through tables of input
 * and expected result. The inventory tests append nodes to a StorageInventoryBuilder, parents
 * before children, then consume it with build() and ask the finished inventory for names, paths
 * and identities. One of them changes real files after the build, to see which nodes still match
 * the disk.
 */
#include "QuarnoStorageCore/StorageCancellation.h"
#include "QuarnoStorageCore/StorageInventoryBuilder.h"
#include "QuarnoStorageCore/StorageIssueReason.h"
#include "QuarnoStorageCore/StorageKind.h"
#include "QuarnoStorageCore/StorageMetric.h"
#include "QuarnoStorageCore/StorageScanError.h"
#include "QuarnoStorageCore/StorageScanOptions.h"
#include "QuarnoStorageCore/StorageScanState.h"

#include "QuarnoStorageTestSupport/FixtureTree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cerrno>
#include <cmath>
#include <cstdio>

namespace quarno {
namespace {

// The array argument is there only so that N can be deduced from the table of raw values. Casting
// each index back to E relies on the enumerators running from 0 without gaps, in the order of the
// table.
template <typename E, std::size_t N>
void expectRoundTrip(const std::array<std::string_view, N>&) {
    for (std::size_t index = 0; index < N; ++index) {
        auto value = static_cast<E>(index);
        EXPECT_EQ(fromRaw<E>(rawValue(value)), value);
    }
    // The lookup minds case: the capital "L" must not match in any of the four enumerations
    // tested.
    EXPECT_EQ(fromRaw<E>("Logical"), std::nullopt);
    EXPECT_EQ(fromRaw<E>(""), std::nullopt);
}

TEST(StorageModel, EnumerationsRoundTripTheirRawValues) {
    expectRoundTrip<StorageMetric>(storageMetricRawValues);
    expectRoundTrip<StorageKind>(storageKindRawValues);
    expectRoundTrip<StorageScanState>(storageScanStateRawValues);
    expectRoundTrip<StorageIssueReason>(storageIssueReasonRawValues);
    EXPECT_EQ(rawValue(StorageKind::symbolicLink), "symbolicLink");
    EXPECT_EQ(rawValue(StorageIssueReason::invalidName), "invalidName");
    EXPECT_EQ(fromRaw<StorageIssueReason>("otherVolume"), StorageIssueReason::otherVolume);
}

TEST(StorageModel, OptionsAreClamped) {
    struct Case {
        std::int64_t entries, depth;
        double duration;
        std::int64_t wantEntries, wantDepth;
        double wantDuration;
    };
    // Entries stay within 1 to 1'000'000, depth within 0 to 256 and duration within 0.01 to 900
    // seconds. NaN needs care because it compares false with everything, so an ordinary range
    // check would let it through; it must come out as the lower bound, 0.01, as minus infinity
    // does.
    const Case cases[] = {
        {0, -5, 0.0, 1, 0, 0.01},
        {2'000'000, 1'000, 10'000.0, 1'000'000, 256, 900.0},
        {250'000, 128, 180.0, 250'000, 128, 180.0},
        {-1, 256, std::nan(""), 1, 256, 0.01},
        {1'000'000, 0, -INFINITY, 1'000'000, 0, 0.01},
        {5, 3, INFINITY, 5, 3, 900.0},
    };
    for (const auto& c : cases) {
        StorageScanOptions options(c.entries, c.depth, c.duration);
        EXPECT_EQ(options.maxEntries(), c.wantEntries) << c.entries;
        EXPECT_EQ(options.maxDepth(), c.wantDepth) << c.depth;
        EXPECT_EQ(options.maxDuration(), c.wantDuration) << c.duration;
    }
}

TEST(StorageModel, ScanErrorsDescribeThemselves) {
    // The texts are compared byte for byte, down to the kind of apostrophe in each word.
    const std::string permission =
        "This folder could not be read. Choose an accessible folder or review this "
        "app’s access in your desktop's settings.";
    const std::string gone = "This folder is no longer available. Choose it again.";
    struct Case {
        StorageScanError error;
        std::string text;
    };
    // EACCES and EPERM lead to the advice about access, ESTALE and ENOENT to the one about a
    // folder that is gone. The errno is passed in directly, so no such folder has to be made.
    const Case cases[] = {
        {StorageScanError::unavailable(EACCES), permission},
        {StorageScanError::unavailable(EPERM), permission},
        {StorageScanError::unavailable(ESTALE), gone},
        {StorageScanError::unavailable(ENOENT), gone},
        {StorageScanError::notDirectory(), "Choose a folder or local volume."},
        {StorageScanError::remoteVolume(),
         "Choose a local folder or connected drive. Network volumes are not scanned."},
        {StorageScanError::cloudPolicyUnavailable(),
         "Cloud download protection could not be enabled. Restart the app and try again."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.error.errorDescription(), c.text);
        // what() must give the same text as errorDescription(), so code that catches a plain
        // std::exception can show it too.
        EXPECT_STREQ(c.error.what(), c.text.c_str());
    }
}

TEST(StorageModel, CancellationStaysCancelled) {
    StorageCancellation token;
    EXPECT_FALSE(token.isCancelled());
    token.cancel();
    // The second call checks that cancel() sets the state and does not toggle it.
    token.cancel();
    EXPECT_TRUE(token.isCancelled());
}

TEST(StorageModel, NamesAndPathsComeFromTheChain) {
    struct Case {
        std::string root;
        std::string rootName;
        std::string childURL;
    };
    const Case cases[] = {
        {"/", "/", "/usr"},
        {"/home/ada", "ada", "/home/ada/usr"},
    };
    for (const auto& c : cases) {
        StorageInventoryBuilder builder(c.root, 4);
        // The name given for the root is not used: it comes from the last part of the path, "ada"
        // for "/home/ada", and "/" stays "/". Ids count up from 0 in the order of these calls, so
        // the next two name their parents as 0 and 1.
        builder.append(std::nullopt, "ignored", StorageKind::directory, nullptr);
        builder.append(0, "usr", StorageKind::directory, nullptr);
        builder.append(1, "bin", StorageKind::file, nullptr);
        // build() is called on an rvalue and uses the builder up, so nothing may be appended after
        // it.
        StorageInventory inventory =
            std::move(builder).build(Uuid::random(), {}, {}, StorageScanState::complete, {}, 0);
        EXPECT_EQ(inventory.root().name(), c.rootName);
        EXPECT_EQ(inventory.name(0), c.rootName);
        // A root of "/" already ends in a slash, so the child must be "/usr" and not "//usr".
        EXPECT_EQ(inventory.node(1).url, c.childURL);
        EXPECT_EQ(inventory.node(2).url, c.childURL + "/bin");
        EXPECT_EQ(inventory.node(2).name(), "bin");
        // The nodes were appended without metadata, so there is no identity to compare later.
        EXPECT_FALSE(inventory.node(1).identity);
        EXPECT_TRUE(inventory.node(1).canNavigate());
        EXPECT_FALSE(inventory.node(2).canNavigate());
    }
}

TEST(StorageModel, BuilderRefusesNodesOffThePreOrderPath) {
    StorageInventoryBuilder builder("/r", 8);
    builder.append(std::nullopt, "", StorageKind::directory, nullptr);
    builder.append(0, "a", StorageKind::directory, nullptr);
    builder.append(1, "x", StorageKind::file, nullptr);
    builder.append(0, "b", StorageKind::directory, nullptr);
    // A parent must lie on the path from the root to the newest node. Appending "b" (id 3) under
    // the root left the path at 0, 3, so "a" (id 1) is closed for good. Id 2 is off the path as
    // well, and a file besides.
    EXPECT_THROW(builder.append(1, "late", StorageKind::file, nullptr), std::logic_error);
    EXPECT_THROW(builder.append(2, "under a file", StorageKind::file, nullptr), std::logic_error);
}

TEST(StorageModel, StillMatchesComparesTheItemItself) {
    testing::FixtureTree tree;
    tree.file("kept", 3);
    tree.file("replaced", 3);
    tree.file("target", 3);
    tree.symlink("link", tree.path("target"));

    auto identityOf = [&](const std::string& relative) {
        // lstat does not follow links, so "link" gets the identity of the link and not of
        // "target".
        struct stat status {};
        ::lstat(tree.path(relative).c_str(), &status);
        StorageMetadata metadata;
        metadata.device = status.st_dev;
        metadata.inode = status.st_ino;
        return metadata;
    };
    StorageInventoryBuilder builder(tree.root(), 8);
    StorageMetadata rootMetadata = identityOf("");
    builder.append(std::nullopt, "", StorageKind::directory, &rootMetadata);
    for (std::string name : {"kept", "replaced", "link", "gone"}) {
        // "gone" never exists on disk. It borrows the identity of "kept", so its mismatch below
        // must come from the missing path and not from missing metadata.
        StorageMetadata metadata = name == "gone" ? identityOf("kept") : identityOf(name);
        builder.append(0, name, StorageKind::file, &metadata);
    }
    // Without metadata there is nothing to compare, so node 5 must not match.
    builder.append(0, "unknown", StorageKind::unavailable, nullptr);
    StorageInventory inventory = std::move(builder).build(Uuid::random(), {}, {}, StorageScanState::complete, {}, 0);

    // The new file is made while the old one still exists, so the two cannot share an inode
    // number. Deleting "replaced" first could let the file system hand the same number out again,
    // and the change would go unseen.
    tree.file("replacement", 3);
    std::rename(tree.path("replacement").c_str(), tree.path("replaced").c_str());
    ::unlink(tree.path("target").c_str());

    EXPECT_TRUE(inventory.stillMatches(inventory.node(1)));
    EXPECT_FALSE(inventory.stillMatches(inventory.node(2)));
    EXPECT_TRUE(inventory.stillMatches(inventory.node(3))) << "the link itself is compared, not its target";
    EXPECT_FALSE(inventory.stillMatches(inventory.node(4)));
    EXPECT_FALSE(inventory.stillMatches(inventory.node(5)));
}

} // namespace
} // namespace quarno
