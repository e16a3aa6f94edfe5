/*
 * Checks what happens to scans beyond the one on screen: keeping them, comparing with an earlier
 * one, importing a scan file and exporting one. Finished scans go into a history inside a
 * temporary folder, and a later scan of the same root can be compared with them. Import,
 * comparison and export run on the manual executor, so runAll() must come before their outcome is
 * checked. Some tests build the explorer on the same model to see that its widgets follow the
 * model's state.
 */
#include "ModelDrivers.h"

#include "QuarnoStorageTestSupport/FixtureTree.h"
#include "QuarnoStorageTestSupport/TestInventory.h"
#include "QuarnoTestSupport/QtPrinting.h"

#include "QuarnoStorageCore/StorageExportReader.h"
#include "QuarnoStorageUI/StorageExplorer.h"
#include "QuarnoStorageUI/StorageFileList.h"
#include "QuarnoStorageUI/StorageMapContent.h"
#include "QuarnoStorageUI/StorageMapTexts.h"
#include "QuarnoUI/ElidedLabel.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

#include <fstream>

namespace quarno {
namespace {

using testing::deliver;
using testing::FixtureTree;
using testing::ManualExecutor;
using testing::ScriptedScanner;
using testing::TestInventory;

// A scan of /home/me finishing a minute after the one before.
std::shared_ptr<const StorageInventory> home(std::uint64_t photos, bool withOld = true) {
    // Shared by the whole program run, so each call gives a later time than the one before,
    // whichever test makes it. The history can then tell the scans apart and order them.
    static int minutes = 0;
    TestInventory builder("/home/me");
    const auto folder = builder.folder(0, "Photos");
    builder.file(folder, "a.jpg", photos);
    // Leaving this folder out of a later scan makes it count as gone in a comparison.
    if (withOld) {
        const auto old = builder.folder(0, "Old");
        builder.file(old, "log", 300);
    }
    builder.file(0, "notes.txt", 50);
    return builder.build(std::chrono::system_clock::from_time_t(1'800'000'000) + std::chrono::minutes(++minutes));
}

class StorageMapScans : public ::testing::Test {
protected:
    StorageMapScans() : model(scanner.scanner()) {
        model.setExecutor(executor.executor());
        // The history lies in the fixture's own folder, so each test starts with an empty one and
        // leaves the user's scans alone.
        model.setHistory(std::make_shared<const StorageScanHistory>(tree.path("scans")));
    }

    // Takes a scan from start to projection. The root is the same each time, because earlier scans
    // are offered only for the folder they belong to.
    void finishScan(std::shared_ptr<const StorageInventory> inventory) {
        model.scan("/home/me");
        scanner.calls.back().done(std::move(inventory), {});
        deliver();
        executor.runAll();
    }

    // Declared first, so the folder exists before the history is set up in it and outlives the
    // model that uses it.
    FixtureTree tree;
    ScriptedScanner scanner;
    ManualExecutor executor;
    StorageMapModel model;
};

TEST_F(StorageMapScans, AFinishedScanIsKeptAndOfferedForTheNext) {
    finishScan(home(1000));
    // The scan on screen is not offered for comparison with itself; it becomes an earlier scan
    // once the next one has finished.
    EXPECT_TRUE(model.earlierScans().empty());
    finishScan(home(1'000'001'000, false));
    ASSERT_EQ(model.earlierScans().size(), 1u);

    QSignalSpy comparisons(&model, &StorageMapModel::comparisonChanged);
    model.compareWith(0);
    executor.runAll();
    ASSERT_TRUE(model.comparison());
    EXPECT_EQ(model.comparedScan(), 0u);
    EXPECT_GE(comparisons.count(), 1);
    const auto& inventory = *model.inventory();
    // The root was 1000 + 300 + 50 = 1,350 bytes and is now 1,000,001,050. The photos grew by
    // 1,000,000,000 and the lost "Old" takes off its 300.
    EXPECT_EQ(model.comparison()->change(inventory, 0, StorageMetric::logical).delta, 1'000'000'000 - 300);

    // By growth, the grown folder leads; "Old" is listed as gone with its old size.
    model.setSortsByGrowth(true);
    executor.runAll();
    ASSERT_TRUE(model.projection());
    EXPECT_EQ(model.projection()->rows.front().name(), "Photos");
    EXPECT_EQ(StorageMapTexts::goneItems(*model.comparison(), 0, StorageMetric::logical),
              QStringLiteral("Gone since the earlier scan:\nOld · 300 bytes"));

    model.compareWith(std::nullopt);
    executor.runAll();
    EXPECT_FALSE(model.comparison());
    EXPECT_EQ(model.projection()->rows.front().name(), "Photos"); // by size now, still the largest

    // A new scan forgets the comparison; a cancelled one is not kept.
    model.compareWith(0);
    executor.runAll();
    model.scan("/home/me");
    // The comparison goes as soon as the scan starts, before any result, since it describes the
    // inventory being replaced.
    EXPECT_FALSE(model.comparison());
    // Built by hand because this scan needs the cancelled state. A single root folder without a
    // parent is enough.
    StorageInventoryBuilder cancelled("/home/me", 1);
    cancelled.append(std::nullopt, "", StorageKind::directory, nullptr);
    scanner.calls.back().done(std::make_shared<const StorageInventory>(std::move(cancelled).build(
                                  Uuid::random(), {}, {}, StorageScanState::cancelled, {}, 0)),
                              {});
    deliver();
    executor.runAll();
    // A second history object on the same folder reads what was really stored: the two finished
    // scans without the cancelled one.
    EXPECT_EQ(StorageScanHistory(tree.path("scans")).list("/home/me").size(), 2u);
}

TEST_F(StorageMapScans, AScanFileOpensAsAnotherMachinesScan) {
    const std::string file = tree.path("server.json");
    // In this format a folder is an array that begins with its own entry, and a file is a plain
    // object. The temporary stream closes at the end of the statement, so the file is complete
    // before it is opened.
    std::ofstream(file) << R"([1,2,{"progname":"ncdu","timestamp":1798970000,"host":"web1"},)"
                           R"([{"name":"/var/www"},{"name":"index.html","asize":5000},[{"name":"logs"}]]])";
    model.openScan(file);
    EXPECT_TRUE(model.isScanning());
    EXPECT_TRUE(model.isImporting());
    // Reading the file and the first projection both finish in this one call, so runAll() also
    // runs jobs queued by the jobs before them.
    executor.runAll();
    ASSERT_TRUE(model.inventory());
    EXPECT_FALSE(model.isScanning());
    EXPECT_TRUE(model.inventory()->isImported());
    ASSERT_TRUE(model.importedFrom());
    EXPECT_EQ(model.importedFrom()->host, "web1");
    EXPECT_FALSE(model.chosenURL()); // "Scan again" has nothing to scan here
    ASSERT_TRUE(model.projection());
    // The root's total is summed from the file's contents: 5000 for index.html and nothing for the
    // empty logs folder.
    EXPECT_EQ(model.inventory()->root().logicalBytes, 5000u);

    // Nothing of it is looked up here, and nothing is said about it either.
    int revealed = 0;
    model.setRevealer([&](const std::string&, std::function<void(bool)> done) {
        ++revealed;
        done(true);
    });
    // The paths belong to another machine, so a file of the same name here must not be shown by
    // mistake.
    model.reveal(model.projection()->rows.front());
    EXPECT_EQ(revealed, 0);
    EXPECT_FALSE(model.error());
    // Not kept as a scan of a folder of this machine.
    EXPECT_TRUE(StorageScanHistory(tree.path("scans")).list("/var/www").empty());

    StorageExplorer explorer(&model, QStringLiteral("quarno Tirel"), DynamicColor(Qt::blue, Qt::blue), {});
    EXPECT_EQ(explorer.subtitle()->fullText(), StorageMapTexts::importedScan("/var/www", *model.importedFrom()));
    // Only the start is compared, because the time that follows depends on the time zone and
    // locale.
    EXPECT_TRUE(explorer.subtitle()->fullText().startsWith(QStringLiteral("/var/www on web1 at ")));
    EXPECT_FALSE(explorer.content()->fileList()->revealButton()->isEnabled());
    EXPECT_FALSE(explorer.scanAgainButton()->isEnabled());
    // Exporting needs the inventory alone, not the folder, so it stays available where scanning
    // again does not.
    EXPECT_TRUE(explorer.exportScanAction()->isEnabled());
}

TEST_F(StorageMapScans, ABadFileIsOneMessageWithThePosition) {
    const std::string file = tree.path("cut.json");
    // The text stops inside the second entry after 34 bytes, so the position in the message is the
    // length of the file.
    std::ofstream(file) << R"([1,2,{},[{"name":"/r"},{"name":"a")";
    model.openScan(file);
    executor.runAll();
    EXPECT_FALSE(model.inventory());
    ASSERT_TRUE(model.error());
    EXPECT_EQ(*model.error(), QStringLiteral("The scan file ends too early, at byte 34: it may be incomplete."));
    // The new failure replaces the earlier text, and the reason comes from the system.
    model.openScan(tree.path("missing.json"));
    executor.runAll();
    ASSERT_TRUE(model.error());
    EXPECT_EQ(*model.error(), QStringLiteral("The scan file could not be read: No such file or directory."));
}

TEST_F(StorageMapScans, ExportWritesTheScanOrSaysWhyNot) {
    finishScan(home(1000));
    QSignalSpy exported(&model, &StorageMapModel::exported);
    model.exportScan(tree.path("out.json"));
    executor.runAll();
    ASSERT_EQ(exported.count(), 1);
    // Reads the file back with the model's own options, so that the totals are counted by the same
    // rules on both sides.
    auto read = StorageExportReader::readFile(tree.path("out.json"), StorageMapModel::scanOptions());
    ASSERT_TRUE(read.inventory);
    EXPECT_EQ(read.inventory->root().logicalBytes, model.inventory()->root().logicalBytes);
    EXPECT_EQ(read.metadata.program, "quarno-tirel");
    // The host is the name of the machine running the test, so it can only be checked for being
    // present.
    EXPECT_FALSE(read.metadata.host.empty());

    // The folder "missing" does not exist, and exporting does not create it.
    model.exportScan(tree.path("missing/out.json"));
    executor.runAll();
    ASSERT_TRUE(model.error());
    EXPECT_EQ(*model.error(), QStringLiteral("The scan could not be exported: No such file or directory."));
}

TEST_F(StorageMapScans, ThePickerOffersEarlierScansAndTheMapShowsChanges) {
    finishScan(home(1000));
    finishScan(home(9000, false));
    StorageExplorer explorer(&model, QStringLiteral("quarno Tirel"), DynamicColor(Qt::blue, Qt::blue), {});
    StorageFileList* list = explorer.content()->fileList();
    // One entry for "None" and one for the earlier scan, so index 1 in the picker is scan 0 in the
    // model.
    ASSERT_EQ(list->comparePicker()->count(), 2);
    EXPECT_EQ(list->comparePicker()->itemText(0), QStringLiteral("None"));
    // The explorer is never shown, so isVisible() would be false throughout. isVisibleTo() tells
    // whether the widget would appear if its parent did.
    EXPECT_FALSE(list->changeHeader()->isVisibleTo(list));
    list->comparePicker()->setCurrentIndex(1);
    // Changing the index from code does not emit activated, which stands for a user's choice, so
    // the test emits it itself.
    emit list->comparePicker()->activated(1);
    executor.runAll();
    ASSERT_TRUE(model.comparison());
    EXPECT_TRUE(list->changeHeader()->isVisibleTo(list));
    EXPECT_TRUE(explorer.content()->legend()->isVisibleTo(explorer.content()));
    // "Old" is only in the first scan, so the comparison has something to list here.
    EXPECT_TRUE(list->goneItems()->isVisibleTo(list));
    EXPECT_FALSE(list->comparisonNote()->isVisibleTo(list));
}

} // namespace
} // namespace quarno
