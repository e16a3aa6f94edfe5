/*
 * Drives a StorageMapModel through scanning, navigating, paging, closing and releasing, and checks
 * its visible state after each step. A scripted scanner records each scan call, so a test decides
 * when progress and results come in, and a manual executor holds projection jobs until the test
 * runs them. The usual path is scan, the scanner's done callback, deliver() to bring the result to
 * the main thread, then runAll() to compute the projection. Stopping between these steps exposes
 * the states in between, such as a result without a projection. The last tests use the real
 * scanner on files on disk and wait on the event loop instead.
 */
#include "ModelDrivers.h"

#include "QuarnoStorageTestSupport/FixtureTree.h"
#include "QuarnoStorageTestSupport/TestInventory.h"

#include "QuarnoStorageCore/StorageScanError.h"

#include "QuarnoPlatform/AppTranslations.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <thread>

namespace quarno {
namespace {

using testing::deliver;
using testing::ManualExecutor;
using testing::ScriptedScanner;
using testing::TestInventory;

// /scan with a folder "big" of 1,234 files, a folder "docs" with a subfolder, and a file.
struct Tree {
    // The fixture holds this strong reference for the whole test, so a test that checks when a
    // scan is freed has to build its own tree.
    std::shared_ptr<const StorageInventory> inventory;
    std::int64_t big = 0, docs = 0, inner = 0, notes = 0, file = 0;
};

// Builds the tree from the root down, since a child needs the id its parent's call returned. Id 0
// is the root, which the builder supplies itself.
Tree makeTree() {
    TestInventory builder;
    Tree tree;
    tree.big = builder.folder(0, "big");
    // 1,234 files take three pages of 500 rows, the last with 234. Sizes run from 1000 to 2233
    // without repeats, so no two files tie when ordered by size.
    for (int index = 0; index < 1234; ++index)
        builder.file(tree.big, "f" + std::to_string(index), 1000u + static_cast<unsigned>(index));
    tree.docs = builder.folder(0, "docs");
    tree.inner = builder.folder(tree.docs, "inner");
    tree.notes = builder.file(tree.inner, "notes.txt", 700, 4096);
    tree.file = builder.file(0, "movie.mkv", 5'000'000, 5'001'984);
    tree.inventory = builder.build();
    return tree;
}

class StorageMapModelTest : public ::testing::Test {
protected:
    // The manual executor is installed before any scan, so no projection runs until a test asks
    // for it.
    StorageMapModelTest() : model(scanner.scanner()) { model.setExecutor(executor.executor()); }

    // Scans, delivers the tree and its first projection.
    void showTree() {
        // Uses the latest call rather than the first, so the helper also works in a test that has
        // scanned before. It returns nothing because a fatal assertion is only allowed in a void
        // function.
        model.scan("/scan");
        scanner.calls.back().done(tree.inventory, {});
        deliver();
        // The projection is there right after this call: runAll() also brings in the results of
        // the jobs it ran, with no further deliver().
        executor.runAll();
        ASSERT_TRUE(model.projection());
    }

    // The order of these members matters. The model is built from the scanner, so it must come
    // after it, and being declared later it is also destroyed before the scanner and the executor.
    ScriptedScanner scanner;
    ManualExecutor executor;
    StorageMapModel model;
    Tree tree = makeTree();
};

TEST_F(StorageMapModelTest, ScanRunsToTheRootsFirstPage) {
    QSignalSpy scanning(&model, &StorageMapModel::isScanningChanged);
    // A selection made beforehand shows that starting a scan clears it.
    model.setSelectedID(3);
    model.scan("/scan");
    EXPECT_TRUE(model.isScanning());
    EXPECT_FALSE(model.isStopping());
    EXPECT_FALSE(model.selectedID());
    ASSERT_EQ(scanner.calls.size(), 1u);
    EXPECT_EQ(scanner.calls[0].root, "/scan");
    // The model exposes the very object the scanner was given, so cancelling through the model
    // reaches the running walk.
    EXPECT_EQ(model.cancellation(), scanner.calls[0].cancellation);
    EXPECT_EQ(model.chosenURL(), "/scan");

    // The callback only queues the progress; it becomes visible with the deliver() that follows.
    scanner.calls[0].progress({12, 3000, 0.1});
    deliver();
    ASSERT_TRUE(model.progress());
    EXPECT_EQ(model.progress()->entries, 12);

    scanner.calls[0].done(tree.inventory, {});
    deliver();
    // Preparing: the result is in, the first projection runs.
    EXPECT_EQ(model.inventory(), tree.inventory);
    // Scanning ends when the result arrives, not when it can be drawn. Until the executor runs
    // there is an inventory but no projection, and the cancellation is gone because no walk is
    // left to stop.
    EXPECT_FALSE(model.isScanning());
    EXPECT_TRUE(model.isProjecting());
    EXPECT_FALSE(model.projection());
    EXPECT_FALSE(model.cancellation());

    executor.runAll();
    EXPECT_FALSE(model.isProjecting());
    ASSERT_TRUE(model.projection());
    EXPECT_EQ(model.projection()->nodeID, 0);
    EXPECT_EQ(model.projection()->rowOffset, 0);
    EXPECT_EQ(model.focusID(), 0);
    EXPECT_FALSE(model.selectedID());
    // Only the first and last values are pinned, so further signals in between are allowed as long
    // as the sequence starts with true and ends with false.
    ASSERT_GE(scanning.count(), 2);
    EXPECT_EQ(scanning.first().at(0).toBool(), true);
    EXPECT_EQ(scanning.last().at(0).toBool(), false);
}

TEST_F(StorageMapModelTest, NewerScanDropsTheOlderOnesResultAndProgress) {
    model.scan("/old");
    model.scan("/new");
    ASSERT_EQ(scanner.calls.size(), 2u);
    // Starting the second scan cancels the first by itself; no call to stop is needed in between.
    EXPECT_TRUE(scanner.calls[0].cancellation->isCancelled());
    EXPECT_FALSE(scanner.calls[1].cancellation->isCancelled());

    // A cancelled walk may still report. Both callbacks of the old scan fire before the new one
    // has said anything, so anything the model showed here could only come from the old scan.
    scanner.calls[0].progress({99, 1, 0});
    scanner.calls[0].done(tree.inventory, {});
    deliver();
    EXPECT_TRUE(model.isScanning());
    EXPECT_FALSE(model.inventory());
    EXPECT_FALSE(model.progress());

    scanner.calls[1].progress({5, 1, 0});
    deliver();
    ASSERT_TRUE(model.progress());
    EXPECT_EQ(model.progress()->entries, 5);
}

TEST_F(StorageMapModelTest, ProgressAfterTheResultIsDropped) {
    model.scan("/scan");
    // All three callbacks are queued before one deliver() handles them in order. The progress of 6
    // comes after the result has ended the scan, so the value stays 5.
    scanner.calls[0].progress({5, 1, 0});
    scanner.calls[0].done(tree.inventory, {});
    scanner.calls[0].progress({6, 1, 0});
    deliver();
    ASSERT_TRUE(model.progress());
    EXPECT_EQ(model.progress()->entries, 5);
}

TEST_F(StorageMapModelTest, ProgressFromTheWalkThreadReachesTheMainThread) {
    model.scan("/scan");
    // The thread gets its own copy of the call. Joining it before the next check makes sure the
    // callback has already run, so the empty progress means it is waiting for the main thread, not
    // that it is late.
    std::thread walk([call = scanner.calls[0]] { call.progress({42, 7, 0}); });
    walk.join();
    EXPECT_FALSE(model.progress()); // nothing is published off the main thread
    deliver();
    ASSERT_TRUE(model.progress());
    EXPECT_EQ(model.progress()->entries, 42);
}

TEST_F(StorageMapModelTest, FailureShowsItsTextAndLeavesNoResult) {
    // A complete earlier result is put in place first, so the checks below prove that a failed
    // scan clears it instead of leaving the old map under an error.
    showTree();
    model.scan("/gone");
    // A null inventory together with a text is how the scanner reports failure; success is an
    // inventory with an empty text.
    scanner.calls.back().done(nullptr,
                              QString::fromStdString(StorageScanError::unavailable(ENOENT).errorDescription()));
    deliver();
    EXPECT_FALSE(model.isScanning());
    EXPECT_FALSE(model.inventory());
    EXPECT_FALSE(model.projection());
    EXPECT_EQ(model.error(), QStringLiteral("This folder is no longer available. Choose it again."));
    // The next scan clears it.
    model.scan("/scan");
    EXPECT_FALSE(model.error());
}

TEST(StorageMapModelFailure, ARootCheckSpeaksTheAppsLanguageOtherFailuresTheirOwnWords) {
    const StorageScanError gone = StorageScanError::unavailable(ENOENT);
    // No translation is installed yet, so the text equals the error's own English description.
    EXPECT_EQ(StorageMapModel::failureText(gone), QString::fromStdString(gone.errorDescription()));
    {
        // The block limits the translation's lifetime to these checks, so other tests that compare
        // English texts are not affected.
        const AppTranslations german({"de-DE"});
        EXPECT_EQ(StorageMapModel::failureText(gone), "Dieser Ordner ist nicht mehr verfügbar. Wählen Sie ihn erneut.");
        EXPECT_EQ(StorageMapModel::failureText(StorageScanError::remoteVolume()),
                  "Wählen Sie einen lokalen Ordner oder ein angeschlossenes Laufwerk. Netzwerkdatenträger werden "
                  "nicht gescannt.");
        // This is not a scan error, so its what() text passes through unchanged even while German
        // is active.
        EXPECT_EQ(StorageMapModel::failureText(std::length_error("names too large")), "names too large");
    }
}

TEST_F(StorageMapModelTest, NavigationFocusesFoldersAndSelectsEverythingElse) {
    showTree();
    model.navigate(tree.file);
    EXPECT_EQ(model.selectedID(), tree.file);
    // Selecting a file needs no new projection, because the focused folder and its rows stay the
    // same.
    EXPECT_FALSE(model.isProjecting());
    ASSERT_TRUE(model.selectedNode());
    EXPECT_EQ(model.selectedNode()->name(), "movie.mkv");

    model.navigate(tree.docs);
    EXPECT_FALSE(model.selectedID());
    EXPECT_TRUE(model.isProjecting());
    // The focus moves at once, while the projection still shows the old folder until the job has
    // run. Code that needs both to agree has to wait for isProjecting() to turn false.
    EXPECT_EQ(model.focusID(), tree.docs);
    // During a projection navigation does nothing, not even select.
    model.navigate(tree.file);
    model.navigate(tree.inner);
    EXPECT_FALSE(model.selectedID());
    EXPECT_EQ(model.focusID(), tree.docs);
    executor.runAll();
    EXPECT_EQ(model.projection()->nodeID, tree.docs);

    // An id outside the nodes is a selection the centre and list ignore.
    model.navigate(9'999'999);
    // The model keeps the id as given without checking it; the lookup of the node is what comes
    // back empty.
    EXPECT_EQ(model.selectedID(), 9'999'999);
    EXPECT_FALSE(model.selectedNode());
}

TEST_F(StorageMapModelTest, UpShowsTheParentsFirstPageAndStopsAtTheRoot) {
    showTree();
    // At the root there is no parent, so not even a job is started.
    model.up();
    EXPECT_FALSE(model.isProjecting());
    model.navigate(tree.docs);
    // Each step must finish before the next, since navigation is ignored while a projection is
    // pending.
    executor.runAll();
    model.navigate(tree.inner);
    executor.runAll();
    model.up();
    executor.runAll();
    EXPECT_EQ(model.projection()->nodeID, tree.docs);
    EXPECT_EQ(model.focusID(), tree.docs);
}

TEST_F(StorageMapModelTest, PagingMovesByWholePagesWithinTheFolder) {
    showTree();
    model.navigate(tree.big);
    executor.runAll();
    // A page step and the row offset expected after it; each step starts from where the one before
    // ended.
    struct Step {
        std::int64_t delta;
        std::int64_t expectedOffset;
    };
    // The 1,234 rows have pages at 0, 500 and 1,000. From 1,000 another step forward would give
    // 1,500, past the end, so the offset stays 1,000; a step back from 0 likewise stays at 0.
    for (Step step : {Step{+1, 500}, Step{+1, 1000}, Step{+1, 1000}, Step{-1, 500}, Step{-1, 0}, Step{-1, 0}}) {
        // Selected anew before each step, because paging clears the selection even when the offset
        // does not move.
        model.setSelectedID(tree.big + 1);
        model.page(step.delta);
        EXPECT_FALSE(model.selectedID());
        executor.runAll();
        EXPECT_EQ(model.projection()->rowOffset, step.expectedOffset) << "delta " << step.delta;
        EXPECT_EQ(model.projection()->nodeID, tree.big);
    }
}

TEST_F(StorageMapModelTest, MetricChangeReprojectsFromTheFirstPageAndKeepsTheSelection) {
    showTree();
    model.navigate(tree.big);
    executor.runAll();
    model.page(+1);
    executor.runAll();
    // Set after paging, which would have cleared it. The file lies outside the focused folder, so
    // the selection survives without being among the rows.
    model.setSelectedID(tree.file);

    // Logical is already the metric in use, and setting the same value again starts no job.
    model.setMetric(StorageMetric::logical);
    EXPECT_FALSE(model.isProjecting());
    model.setMetric(StorageMetric::allocated);
    EXPECT_TRUE(model.isProjecting());
    executor.runAll();
    // The offset was 500 before. Another metric can reorder the rows, so the old page would no
    // longer hold the same items.
    EXPECT_EQ(model.projection()->rowOffset, 0);
    EXPECT_EQ(model.projection()->nodeID, tree.big);
    EXPECT_EQ(model.selectedID(), tree.file);
}

TEST_F(StorageMapModelTest, SupersededProjectionIsDropped) {
    showTree();
    model.navigate(tree.docs);
    model.setMetric(StorageMetric::allocated); // replaces the docs projection while it runs
    // The replaced job is not taken out of the queue. It still runs, and the model has to
    // recognise its result as outdated.
    ASSERT_EQ(executor.pending.size(), 2u);
    // Taken out of the queue before it runs, so that runAll() later finds only the second job.
    auto first = std::move(executor.pending.front());
    executor.pending.pop_front();
    first();
    deliver();
    EXPECT_TRUE(model.isProjecting());
    EXPECT_EQ(model.projection()->nodeID, 0); // still the previous one
    executor.runAll();
    EXPECT_FALSE(model.isProjecting());
    // The second job carries the new metric and also the focus that the first navigation had
    // already moved to docs.
    EXPECT_EQ(model.projection()->nodeID, tree.docs);
}

TEST_F(StorageMapModelTest, OperationsThatDoNotApplyAreIgnored) {
    model.page(+1);
    model.up();
    model.reopen();
    // Before the first scan there is nothing to page, climb or show again, so none of these calls
    // may queue a job.
    EXPECT_TRUE(executor.pending.empty());
    // Without an inventory navigation only selects.
    model.navigate(4);
    EXPECT_EQ(model.selectedID(), 4);

    showTree();
    model.navigate(tree.docs);
    model.page(+1); // during a projection
    executor.runAll();
    EXPECT_EQ(model.projection()->rowOffset, 0);
    EXPECT_EQ(model.projection()->nodeID, tree.docs);

    int picks = 0;
    model.setFolderPicker([&](const std::string&) {
        ++picks;
        // An empty optional stands for a dismissed dialog.
        return std::optional<std::string>();
    });
    // The picker must not open during a scan, so the counter stays 0.
    model.scan("/scan");
    model.chooseFolder(); // during a scan
    EXPECT_EQ(picks, 0);
}

TEST_F(StorageMapModelTest, ChooseFolderStartsAtHomeThenAtTheLastFolder) {
    std::vector<std::string> starts;
    // Captured by reference, so assigning a path later changes what the same picker returns:
    // dismissed at first, then "/picked".
    std::optional<std::string> answer;
    model.setFolderPicker([&](const std::string& start) {
        starts.push_back(start);
        return answer;
    });
    model.chooseFolder();
    EXPECT_TRUE(scanner.calls.empty()); // dismissed
    answer = "/picked";
    model.chooseFolder();
    ASSERT_EQ(scanner.calls.size(), 1u);
    EXPECT_EQ(scanner.calls[0].root, "/picked");
    // The scan has to end before the picker opens again. The first projection is still pending at
    // this point, and that does not block it.
    scanner.calls[0].done(tree.inventory, {});
    deliver();
    model.chooseFolder();
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0], QDir::homePath().toStdString());
    // The second call still starts at home, because the dismissed first one left no folder to
    // remember.
    EXPECT_EQ(starts[1], QDir::homePath().toStdString());
    EXPECT_EQ(starts[2], "/picked");
}

TEST_F(StorageMapModelTest, CloseDuringAScanKeepsThePartialResultForReopen) {
    model.scan("/scan");
    model.close();
    // Closing asks the walk to stop but does not drop the scan; the model stays in this state
    // until the scanner answers.
    EXPECT_TRUE(model.isStopping());
    EXPECT_TRUE(scanner.calls[0].cancellation->isCancelled());
    scanner.calls[0].done(tree.inventory, {});
    deliver();
    EXPECT_EQ(model.inventory(), tree.inventory);
    EXPECT_FALSE(model.isScanning());
    EXPECT_FALSE(model.isStopping());
    EXPECT_FALSE(model.isProjecting());
    // The result is stored, but no projection starts while the model is closed. That work waits
    // for reopen().
    EXPECT_TRUE(executor.pending.empty());

    model.reopen();
    executor.runAll();
    ASSERT_TRUE(model.projection());
    EXPECT_EQ(model.projection()->nodeID, 0);
}

TEST_F(StorageMapModelTest, ReopenWhileStoppingProjectsWhenTheResultArrives) {
    model.scan("/scan");
    model.close();
    model.reopen();
    // Reopening does not take back the cancellation. It only means that the result, once it
    // arrives, is projected at once.
    EXPECT_TRUE(model.isStopping());
    scanner.calls[0].done(tree.inventory, {});
    deliver();
    executor.runAll();
    EXPECT_TRUE(model.projection());
}

TEST_F(StorageMapModelTest, CloseDuringAProjectionDiscardsItAndReopenProjectsTheFocusAgain) {
    showTree();
    model.navigate(tree.big);
    executor.runAll();
    model.page(+1);
    model.close();
    EXPECT_FALSE(model.isProjecting());
    // The first page, already finished, goes as well: with a newer projection pending, nothing is
    // kept that no longer matches the requested page.
    EXPECT_FALSE(model.projection());
    executor.runAll(); // the page's result arrives late and is dropped
    EXPECT_FALSE(model.projection());

    model.reopen();
    executor.runAll();
    ASSERT_TRUE(model.projection());
    EXPECT_EQ(model.projection()->nodeID, tree.big);
    // Only the focus survives closing, not the page: the discarded step led to offset 500, and
    // reopening begins at 0.
    EXPECT_EQ(model.projection()->rowOffset, 0);
}

TEST_F(StorageMapModelTest, CloseAndReopenWithAFinishedProjectionRecomputesNothing) {
    showTree();
    model.close();
    // With no job pending the projection is current, so it is kept and reopening can show it
    // without new work.
    EXPECT_TRUE(model.projection());
    model.reopen();
    EXPECT_TRUE(executor.pending.empty());
    EXPECT_FALSE(model.isProjecting());
}

TEST_F(StorageMapModelTest, ProjectionWhileClosedDoesNotStart) {
    showTree();
    model.close();
    model.setMetric(StorageMetric::allocated);
    model.navigate(tree.docs);
    // Both calls would start a projection on an open model.
    EXPECT_TRUE(executor.pending.empty());
    EXPECT_FALSE(model.isProjecting());
}

// Only the test's weak reference is left on the scan once the model let go of it.
TEST_F(StorageMapModelTest, ReleaseWhileClosedLetsGoOfTheScan) {
    std::weak_ptr<const StorageInventory> scan;
    // Builds a fresh tree for each scan and moves it into the callback, since the fixture's own
    // tree would keep its inventory alive. Afterwards the test holds nothing but the weak
    // reference.
    auto deliverOwnTree = [&](std::size_t call) {
        auto inventory = makeTree().inventory;
        scan = inventory;
        scanner.calls[call].done(std::move(inventory), {});
        deliver();
    };

    model.scan("/scan");
    deliverOwnTree(0);
    executor.runAll();
    ASSERT_TRUE(model.projection());
    model.release(); // open: nothing happens
    EXPECT_TRUE(model.inventory());
    model.close();
    model.release();
    // Pending jobs run before the weak reference is checked, since a queued job could still hold
    // the scan.
    executor.runAll();
    EXPECT_FALSE(model.inventory());
    EXPECT_FALSE(model.projection());
    EXPECT_FALSE(model.comparison());
    EXPECT_FALSE(model.isProjecting());
    EXPECT_TRUE(scan.expired());
    // The folder is remembered although its result is gone, so it can be scanned again.
    EXPECT_EQ(model.chosenURL(), "/scan");
    model.reopen();
    EXPECT_TRUE(executor.pending.empty()) << "the start page, nothing to project";

    // Closed during a scan: its result is dropped when it arrives.
    model.scan("/scan");
    model.close();
    model.release();
    deliverOwnTree(1);
    executor.runAll();
    EXPECT_FALSE(model.isScanning());
    EXPECT_FALSE(model.inventory());
    EXPECT_TRUE(scan.expired());

    // Reopened before the result arrives: it is shown after all.
    model.reopen();
    model.scan("/scan");
    model.close();
    model.release();
    // Reopening withdraws the release asked for while the scan was still running.
    model.reopen();
    deliverOwnTree(2);
    executor.runAll();
    EXPECT_TRUE(model.projection());
}

TEST_F(StorageMapModelTest, WorkFinishingAfterTheModelIsGoneDoesNothing) {
    // Scanner and executor live outside the block, so their stored callbacks can still be called
    // after both models are destroyed.
    ScriptedScanner lateScanner;
    ManualExecutor lateExecutor;
    {
        // One model leaves a projection job in the queue, the other an unfinished scan, which
        // covers both kinds of late work.
        StorageMapModel projecting(lateScanner.scanner());
        projecting.setExecutor(lateExecutor.executor());
        projecting.scan("/scan");
        lateScanner.calls[0].done(tree.inventory, {});
        deliver();
        projecting.navigate(tree.docs);

        StorageMapModel scanning(lateScanner.scanner());
        scanning.scan("/scan");
    }
    ASSERT_EQ(lateScanner.calls.size(), 2u);
    // Destroying the model cancels its scan, so the walk does not go on for nobody.
    EXPECT_TRUE(lateScanner.calls[1].cancellation->isCancelled());
    lateScanner.calls[1].progress({1, 1, 0});
    lateScanner.calls[1].done(tree.inventory, {});
    // Each late callback has to notice that its model is gone. Reaching the end of the test
    // without touching a destroyed model is the result.
    lateExecutor.runAll();
    deliver();
}

// The real scanner on a small tree: reveal checks the item against the disk.
TEST(StorageMapModelScanTest, RevealShowsUnchangedItemsAndReportsChangedOnes) {
    testing::FixtureTree fixture;
    fixture.folder("photos");
    fixture.file("photos/a.jpg", 3000);
    fixture.file("notes.txt", 100);
    StorageMapModel model;
    std::vector<std::string> revealed;
    // Captured by reference, so switching it later makes the same revealer report failure.
    bool shown = true;
    model.setRevealer([&](const std::string& path, std::function<void(bool)> done) {
        revealed.push_back(path);
        done(shown);
    });
    model.scan(fixture.root());
    // Without a manual executor the work runs on its own, so the test keeps the event loop turning
    // for up to 30 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.projection().has_value(); }, 30000));
    EXPECT_EQ(model.inventory()->state(), StorageScanState::complete);

    // Copies of the rows, because the projection they come from is replaced by the later scan.
    std::optional<StorageNode> notes, photos;
    for (const StorageNode& row : model.projection()->rows) {
        if (row.name() == "notes.txt") notes = row;
        if (row.name() == "photos") photos = row;
    }
    ASSERT_TRUE(notes && photos);

    std::filesystem::remove(fixture.path("notes.txt"));
    model.reveal(*notes);
    // The item is compared with the disk before the file manager is asked, so the revealer is not
    // called for the removed file.
    EXPECT_TRUE(revealed.empty());
    EXPECT_EQ(model.error(), QStringLiteral("This item changed or is unavailable. Scan again to refresh it."));

    model.reveal(*photos);
    ASSERT_EQ(revealed.size(), 1u);
    EXPECT_EQ(revealed[0], fixture.path("photos"));
    EXPECT_TRUE(model.error()); // an earlier text stays

    // A new scan clears the error, so the text checked below can only come from the next reveal.
    model.scan(fixture.root());
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.projection().has_value(); }, 30000));
    shown = false;
    model.reveal(*photos);
    EXPECT_EQ(model.error(), QStringLiteral("This item could not be shown in the file manager."));
}

TEST(StorageMapModelScanTest, CancelledScanDeliversAPartialResult) {
    testing::FixtureTree fixture;
    for (int index = 0; index < 50; ++index) fixture.file("f" + std::to_string(index), 10);
    StorageMapModel model;
    model.scan(fixture.root());
    // Stops the scan by hand the way close() does, but leaves the model open.
    model.setIsStopping(true);
    model.cancellation()->cancel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.isScanning(); }, 30000));
    ASSERT_TRUE(model.inventory());
    EXPECT_FALSE(model.error());
    EXPECT_FALSE(model.isStopping());
    // Fifty small files may be read before the cancellation is noticed, so either state is right.
    // What counts is that stopping gives a result and not an error.
    EXPECT_TRUE(model.inventory()->state() == StorageScanState::cancelled ||
                model.inventory()->state() == StorageScanState::complete);
}

TEST(StorageMapModelScanTest, RootThatIsNotAFolderFailsWithItsText) {
    testing::FixtureTree fixture;
    fixture.file("plain", 10);
    StorageMapModel model;
    model.scan(fixture.path("plain"));
    // Waits for the scan to end rather than for a projection, which a failed scan does not
    // produce.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.isScanning(); }, 30000));
    EXPECT_FALSE(model.inventory());
    ASSERT_TRUE(model.error());
    EXPECT_FALSE(model.error()->isEmpty());
}

} // namespace
} // namespace quarno
