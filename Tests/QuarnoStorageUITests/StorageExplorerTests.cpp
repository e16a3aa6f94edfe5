/*
 * Drives the explorer window and its model through folders scanned for real on disk and through
 * scripted scans that end when the test calls their completion. The two fixtures build a small
 * tree or a long one, show the window, scan and wait, so their test bodies start with finished
 * content. Navigating, paging or switching the measure starts a new projection whose result
 * arrives through the event loop, so a test must wait again before it reads the rows. Scripted
 * tests hold the same steps open to observe the states in between. Selection steps and path
 * fitting are checked as plain functions, without a window.
 */
#include "ModelDrivers.h"
#include "QuarnoStorageTestSupport/FixtureTree.h"
#include "QuarnoStorageTestSupport/TestInventory.h"

#include "QuarnoStorageUI/StorageExplorer.h"
#include "QuarnoStorageUI/StorageFileList.h"
#include "QuarnoStorageUI/StorageFileListModel.h"
#include "QuarnoStorageUI/StorageFileListView.h"
#include "QuarnoStorageUI/StorageIssuesPanel.h"
#include "QuarnoStorageUI/StorageMapChart.h"
#include "QuarnoStorageUI/StorageMapContent.h"
#include "QuarnoStorageUI/StorageMapTexts.h"
#include "QuarnoStorageUI/StoragePathLabel.h"
#include "QuarnoStorageUI/StoragePopover.h"
#include "QuarnoStorageUI/StorageSegmentedControl.h"
#include "QuarnoUI/ElidedLabel.h"

#include "QuarnoStorageCore/StorageInventoryBuilder.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

namespace quarno {
namespace {

using testing::deliver;
using testing::ManualExecutor;
using testing::ScriptedScanner;

const DynamicColor accent(QColor(0x22633C), QColor(0x66E2A0));

// Keeps the row order, so comparisons check sorting as well as content. The length is passed
// explicitly, so the conversion does not rely on a terminating null.
std::vector<QString> rowNames(const StorageFileList& list) {
    std::vector<QString> names;
    for (const StorageNode& row : list.rows()->rows())
        names.push_back(QString::fromUtf8(row.name().data(), qsizetype(row.name().size())));
    return names;
}

// The result is in viewport coordinates, which is why the clicks below go to view->viewport() and
// not to the view itself.
QPoint rowCentre(const StorageFileList& list, int row) {
    return list.view()->visualRect(list.rows()->index(row)).center();
}

// A real folder, scanned for real: photos/ (two files), docs/ (empty), big.iso, a link.
class StorageExplorerScanTest : public ::testing::Test {
protected:
    // The top level sorts by these sizes: big.iso has 90,000 bytes, photos 30,000 + 20,000 =
    // 50,000, the link only its own few bytes, and docs none. Changing a size here changes the row
    // numbers that the tests click.
    StorageExplorerScanTest() : explorer(&model, QStringLiteral("quarno Tirel"), accent, {accent}) {
        fixture.folder("photos");
        fixture.file("photos/a.jpg", 30'000);
        fixture.file("photos/b.jpg", 20'000);
        fixture.folder("docs");
        fixture.file("big.iso", 90'000);
        fixture.symlink("shortcut", "big.iso");
        // Records the path and reports success before it returns, so a test can read `revealed`
        // right after a click.
        model.setRevealer([this](const std::string& path, std::function<void(bool)> done) {
            revealed.push_back(path);
            done(true);
        });
        // The window is shown before the scan starts, so the content has to appear in an already
        // visible window.
        explorer.resize(1000, 660);
        explorer.show();
        model.scan(fixture.root());
        waitForContent();
    }

    // Both conditions are needed: the content state alone could still belong to the previous
    // projection while a new one runs. qWaitFor processes events as it polls, which lets posted
    // results arrive, and gives up after 30 seconds. A failed ASSERT leaves only this helper, so a
    // test body that calls it continues with the next line.
    void waitForContent() {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return explorer.state() == StorageExplorer::State::content && !model.isProjecting(); }, 30000));
    }
    // Dereferences content() unchecked, so call it only once the explorer has reached its content
    // state.
    StorageFileList& list() { return *explorer.content()->fileList(); }

    // The order matters: the explorer holds a pointer to the model and so must be built after it
    // and destroyed before it. The fixture comes first, so its folder outlives both.
    testing::FixtureTree fixture;
    StorageMapModel model;
    StorageExplorer explorer;
    std::vector<std::string> revealed;
};

TEST_F(StorageExplorerScanTest, ShowsTheScannedFolderLargestFirst) {
    // A folder ranks by the sum of its files, which puts photos second, and the empty docs comes
    // after even the tiny link.
    EXPECT_EQ(rowNames(list()), (std::vector<QString>{"big.iso", "photos", "shortcut", "docs"}));
    EXPECT_EQ(list().caption()->text(), QStringLiteral("4 items"));
    EXPECT_EQ(list().pathLine()->fullText(), QString::fromStdString(model.inventory()->root().url));
    EXPECT_TRUE(list().emptyText()->isHidden());
    EXPECT_TRUE(list().previousButton()->isHidden());
    ASSERT_EQ(explorer.content()->crumbs().size(), 1);
    // The crumbs arrived after the window was shown; they must show too.
    EXPECT_TRUE(explorer.content()->crumbs()[0]->isVisibleTo(&explorer));
    EXPECT_EQ(explorer.content()->crumbs()[0]->text(), explorer.subtitle()->fullText());
    EXPECT_FALSE(explorer.content()->parentButton()->isEnabled());
    EXPECT_EQ(explorer.content()->mapCaption()->text(), QStringLiteral("4 items in this folder"));
    EXPECT_EQ(explorer.total()->text(), QStringLiteral("140 kB")) << "90,000 + 50,000 bytes and the link's own size";
    EXPECT_TRUE(explorer.issuesButton()->isHidden());
    EXPECT_TRUE(explorer.finishTime()->text().startsWith(QStringLiteral("· ")));
    EXPECT_TRUE(explorer.scanAgainButton()->isEnabled());
    // The section after the last slash is the folder's name, so this expects a fixture root
    // without a trailing slash.
    EXPECT_EQ(explorer.subtitle()->fullText(), QString::fromStdString(fixture.root()).section('/', -1));
    EXPECT_TRUE(explorer.content()->chart()->accessibleName().startsWith(QStringLiteral("Disk map for ")));
}

TEST_F(StorageExplorerScanTest, ClicksSelectDoubleClicksOpenAndBackReturns) {
    StorageFileListView* view = list().view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowCentre(list(), 1)); // photos
    ASSERT_TRUE(model.selectedNode());
    EXPECT_EQ(model.selectedNode()->name(), "photos");
    EXPECT_EQ(list().pathLine()->fullText(), QString::fromStdString(model.selectedNode()->url));

    // The double click selects photos on its way to opening it, yet the opened folder must start
    // with no selection, as checked below.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rowCentre(list(), 1));
    waitForContent();
    EXPECT_EQ(rowNames(list()), (std::vector<QString>{"a.jpg", "b.jpg"}));
    EXPECT_FALSE(model.selectedID());
    EXPECT_EQ(explorer.content()->crumbs().size(), 2);
    EXPECT_TRUE(explorer.content()->parentButton()->isEnabled());
    EXPECT_TRUE(explorer.content()->chart()->hasBackButton());

    // A double click on a file only selects it.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rowCentre(list(), 0));
    // Checked without waiting: opening something would have started a projection by now.
    EXPECT_FALSE(model.isProjecting());
    ASSERT_TRUE(model.selectedNode());
    EXPECT_EQ(model.selectedNode()->name(), "a.jpg");

    explorer.content()->parentButton()->click();
    waitForContent();
    // The root node has id 0, so this means the view is back at the scanned folder.
    EXPECT_EQ(model.focusID(), 0);
    EXPECT_EQ(explorer.content()->crumbs().size(), 1);
}

TEST_F(StorageExplorerScanTest, ArrowKeysMoveTheSelectionAndReturnOpensFolders) {
    StorageFileListView* view = list().view();
    // With nothing selected, Down takes the first row. The selected node is then dereferenced
    // without a check, so a key that selects nothing would crash the test instead of failing it.
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(model.selectedNode()->name(), "big.iso");
    QTest::keyClick(view, Qt::Key_Return); // a file: nothing opens
    EXPECT_FALSE(model.isProjecting());
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(model.selectedNode()->name(), "photos");
    QTest::keyClick(view, Qt::Key_Return);
    waitForContent();
    EXPECT_EQ(model.inventory()->node(model.focusID()).name(), "photos");
    EXPECT_FALSE(model.selectedID());
    QTest::keyClick(view, Qt::Key_Up); // nothing selected: Up takes the last row
    EXPECT_EQ(model.selectedNode()->name(), "b.jpg");
}

TEST_F(StorageExplorerScanTest, ModeAndMeasureSwitchTheListInPlace) {
    // Setting the index and emitting the signal by hand stand in for the user's choice. The checks
    // follow without a wait, so the list has to change within the signal call.
    list().modeSwitch()->setCurrentIndex(1);
    emit list().modeSwitch()->activated(1);
    EXPECT_TRUE(model.showLargeFiles());
    // This mode lists files from all levels: a.jpg and b.jpg stand beside big.iso, while the two
    // folders and the link drop out, which leaves three.
    EXPECT_EQ(rowNames(list()), (std::vector<QString>{"big.iso", "a.jpg", "b.jpg"}));
    EXPECT_EQ(list().caption()->text(), QStringLiteral("Largest 3"));
    EXPECT_TRUE(list().previousButton()->isHidden());

    // Unlike the mode, the measure needs a new projection. Its result can only arrive through the
    // event loop, which does not run before waitForContent(), so the disabled state below can be
    // checked without a race.
    emit explorer.metricPicker()->activated(1);
    EXPECT_EQ(model.metric(), StorageMetric::allocated);
    EXPECT_FALSE(explorer.metricPicker()->isEnabled()); // while it projects again
    EXPECT_FALSE(explorer.content()->acceptsPointer());
    waitForContent();
    EXPECT_TRUE(explorer.metricPicker()->isEnabled());
    EXPECT_TRUE(explorer.content()->acceptsPointer());
}

TEST_F(StorageExplorerScanTest, EmptyFolderAndRevealFromTheList) {
    // Row 3 is docs, the last of the four top-level rows. Its id is read here, before navigation
    // replaces the rows.
    model.navigate(list().rows()->rows()[3].id); // docs
    waitForContent();
    EXPECT_TRUE(list().rows()->rows().empty());
    EXPECT_FALSE(list().emptyText()->isHidden());
    EXPECT_EQ(list().emptyText()->text(), QStringLiteral("No items in this folder"));
    EXPECT_EQ(list().caption()->text(), QStringLiteral("0 items"));

    // Nothing selected: the button reveals the focus folder.
    list().revealButton()->click();
    ASSERT_EQ(revealed.size(), 1u);
    EXPECT_EQ(revealed[0], fixture.path("docs"));
    EXPECT_FALSE(explorer.content()->banner()->isVisibleTo(&explorer));

    // The inventory still lists docs after it is gone from disk. The test's revealer reports
    // success for each call, so the message expected below cannot come from a failed reveal; it
    // has to come from noticing that the item is missing.
    std::filesystem::remove(fixture.path("docs"));
    list().revealButton()->click();
    EXPECT_EQ(explorer.content()->banner()->text(),
              QStringLiteral("This item changed or is unavailable. Scan again to refresh it."));
    EXPECT_TRUE(explorer.content()->banner()->isVisibleTo(&explorer));
}

// Takes one model from empty through scanning and stopping back to empty, so each block depends on
// the state that the one before it left.
TEST(StorageExplorerTest, BeforeTheFirstScanAndWhileScanning) {
    ScriptedScanner scanner;
    // The scripted scanner only records the call, so the scan stays open until the test uses
    // calls[0]. The model's scanner refers to this object, which therefore has to outlive its use.
    StorageMapModel model(scanner.scanner());
    StorageExplorer explorer(&model, QStringLiteral("quarno Tirel"), accent, {});
    EXPECT_EQ(explorer.colors().size(), 1u); // the accent stands in for an empty palette
    EXPECT_EQ(explorer.state(), StorageExplorer::State::empty);
    EXPECT_EQ(explorer.subtitle()->fullText(), QStringLiteral("quarno Tirel"));
    EXPECT_FALSE(explorer.scanAgainButton()->isEnabled());
    EXPECT_TRUE(explorer.chooseButton()->isEnabled());
    EXPECT_EQ(explorer.emptyTitle()->text(), QStringLiteral("See what’s taking up space"));
    EXPECT_EQ(explorer.emptyDescription()->text(), QStringLiteral("Choose a folder or drive to explore its files."));
    EXPECT_TRUE(explorer.finishTime()->isHidden());
    EXPECT_TRUE(explorer.total()->isHidden());
    EXPECT_TRUE(explorer.issuesButton()->isHidden());

    // The path need not exist, since the scripted scanner does not touch the disk.
    model.scan("/data/Movies");
    EXPECT_EQ(explorer.state(), StorageExplorer::State::scanning);
    EXPECT_EQ(explorer.subtitle()->fullText(), QStringLiteral("Movies"));
    EXPECT_EQ(explorer.scanTitle()->text(), QStringLiteral("Analyzing storage…"));
    EXPECT_TRUE(explorer.scanProgress()->isHidden());
    EXPECT_FALSE(explorer.scanAgainButton()->isEnabled());
    EXPECT_FALSE(explorer.chooseButton()->isEnabled());
    EXPECT_FALSE(explorer.metricPicker()->isEnabled());
    EXPECT_EQ(explorer.cancelButton()->shortcut(), QKeySequence(Qt::Key_Escape));

    // The byte count is 2^64 − 1, which does not fit a signed 64-bit number. The label has to show
    // the largest signed value, 2^63 − 1, where a plain conversion would wrap to −1. The report is
    // posted, so it shows only after deliver().
    scanner.calls[0].progress({12, std::numeric_limits<std::uint64_t>::max(), 1.0});
    deliver();
    EXPECT_EQ(explorer.scanProgress()->text(), QStringLiteral("12 items · ") +
                                                   StorageMapTexts::bytes(std::numeric_limits<std::int64_t>::max()) +
                                                   QStringLiteral(" found"));
    EXPECT_FALSE(explorer.scanProgress()->isHidden());

    // Cancelling is a request: the token is set and the title changes, but the scan ends only when
    // the scanner calls its completion.
    explorer.cancelButton()->click();
    EXPECT_TRUE(model.isStopping());
    EXPECT_TRUE(scanner.calls[0].cancellation->isCancelled());
    EXPECT_EQ(explorer.scanTitle()->text(), QStringLiteral("Finishing current folder…"));
    EXPECT_FALSE(explorer.cancelButton()->isEnabled());

    // A null inventory with a message means failure. The message becomes the description of the
    // empty state, even after a cancel.
    scanner.calls[0].done(nullptr, QStringLiteral("Choose a folder or local volume."));
    deliver();
    EXPECT_EQ(explorer.state(), StorageExplorer::State::empty);
    EXPECT_EQ(explorer.emptyTitle()->text(), QStringLiteral("Folder unavailable"));
    EXPECT_EQ(explorer.emptyDescription()->text(), QStringLiteral("Choose a folder or local volume."));
}

TEST(StorageExplorerTest, PartialResultNamesItsStateAndListsTheFirstIssues) {
    // The panel lists at most 40 entries. With 40 issues the list is complete and the total text
    // stays empty; with 41 it still has 40 entries and the text names the full count.
    const std::pair<std::int64_t, QString> cases[] = {{40, QString()},
                                                      {41, QStringLiteral("41 observations in total")}};
    for (const auto& [count, total] : cases) {
        StorageInventoryBuilder builder("/scan", 64);
        // The node without a parent is the root and gets id 0, which the next append uses as its
        // parent.
        builder.append(std::nullopt, "", StorageKind::directory, nullptr);
        const std::int64_t locked = builder.append(0, "locked", StorageKind::directory, nullptr);
        builder.markIncomplete(locked);
        // One issue is copied `count` times; the panel counts each copy as an entry, although node
        // and reason are the same.
        std::vector<StorageIssue> issues(static_cast<std::size_t>(count),
                                         StorageIssue{locked, StorageIssueReason::permission});
        // Building consumes the builder, hence the move. The issue count is passed separately from
        // the list of issues.
        auto inventory = std::make_shared<const StorageInventory>(
            std::move(builder).build(Uuid::random(), {}, {}, StorageScanState::partial, issues, count));
        StorageIssuesPanel panel(*inventory);
        EXPECT_EQ(panel.entryCount(), 40);
        EXPECT_EQ(panel.totalText(), total);

        ScriptedScanner scanner;
        // Holding the projection back is what makes the preparing state observable: done() and
        // deliver() bring the inventory in, and content follows only after runAll().
        ManualExecutor executor;
        StorageMapModel model(scanner.scanner());
        model.setExecutor(executor.executor());
        StorageExplorer explorer(&model, QStringLiteral("quarno Tirel"), accent, {accent});
        model.scan("/scan");
        scanner.calls[0].done(inventory, {});
        deliver();
        EXPECT_EQ(explorer.state(), StorageExplorer::State::preparing);
        executor.runAll();
        EXPECT_EQ(explorer.state(), StorageExplorer::State::content);
        EXPECT_FALSE(explorer.issuesButton()->isHidden());
        EXPECT_EQ(explorer.issuesButton()->text(), QStringLiteral("Partial results"));
        // The contents of the locked folder are unknown, so the sum is only a lower bound and the
        // text has to say so.
        EXPECT_TRUE(explorer.total()->text().startsWith(QStringLiteral("At least ")));
        EXPECT_EQ(explorer.content()->mapCaption()->text(), QStringLiteral("Known files · incomplete coverage"));
    }
}

TEST(StorageFileListTest, MovedSelection) {
    std::vector<StorageNode> items(3);
    // The ids 10, 11 and 12 differ from the indexes 0 to 2, so mixing up ids and positions would
    // fail.
    for (std::int64_t index = 0; index < 3; ++index) items[static_cast<std::size_t>(index)].id = 10 + index;
    struct Case {
        std::optional<std::int64_t> selected;
        int delta;
        std::optional<std::int64_t> expected;
    };
    // A selection outside the list counts as none: for 99, a step of +1 gives the first id, 10,
    // and −1 gives the last, 12.
    const Case cases[] = {
        {std::nullopt, +1, 10}, {std::nullopt, -1, 12}, {99, +1, 10}, {99, -1, 12}, // not among them
        {10, +1, 11},           {11, -1, 10},           {12, +1, 12}, {10, -1, 10}, // clamped at both ends
    };
    for (const Case& c : cases)
        EXPECT_EQ(StorageFileList::movedSelection(items, c.selected, c.delta), c.expected)
            << c.selected.value_or(-1) << " " << c.delta;
    // With no items there is nothing to move to, so the selection comes back as it was, even
    // though 5 is not in the list.
    EXPECT_EQ(StorageFileList::movedSelection({}, 5, +1), 5);
}

TEST(StoragePathLabelTest, LongPathsKeepTheirStartAndEnd) {
    const QFontMetrics metrics(QApplication::font());
    const QString path = QStringLiteral("/home/ana/") + QString(60, 'x') + QStringLiteral("/last-folder/file.txt");
    // A third of the full width means that two lines hold only about two thirds of the path, so
    // some of it must be left out. The ellipsis (U+2026) has to be on the second line, which keeps
    // the file name at its end.
    const int width = metrics.horizontalAdvance(path) / 3;
    const QString shown = StoragePathLabel::fitted(path, metrics, width);
    const QStringList lines = shown.split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("/home/ana/")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("file.txt")));
    EXPECT_TRUE(lines[1].contains(QChar(0x2026)));
    // A path that fits on one line comes back unchanged, without a line break.
    EXPECT_EQ(StoragePathLabel::fitted(QStringLiteral("/short"), metrics, width), QStringLiteral("/short"));
}

} // namespace
} // namespace quarno

namespace quarno {
namespace {

// A folder of 501 files, scanned for real, in a window too short for all rows.
class StorageExplorerPagingTest : public ::testing::Test {
protected:
    // 501 is one more than a page holds. The sizes run from 1,000 to 1,500 bytes without a
    // duplicate, so the order is fixed: f500 comes first and f0 is alone on the second page.
    StorageExplorerPagingTest() : explorer(&model, QStringLiteral("quarno Tirel"), accent, {accent}) {
        for (int index = 0; index < 501; ++index)
            fixture.file("f" + std::to_string(index), 1000u + static_cast<unsigned>(index));
        explorer.resize(900, 560);
        explorer.show();
        model.scan(fixture.root());
        waitForContent();
    }
    // Changing the page also needs this wait before the caption and rows are read.
    void waitForContent() {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return explorer.state() == StorageExplorer::State::content && !model.isProjecting(); }, 30000));
    }
    StorageFileList& list() { return *explorer.content()->fileList(); }

    testing::FixtureTree fixture;
    StorageMapModel model;
    StorageExplorer explorer;
};

TEST_F(StorageExplorerPagingTest, PagesThroughMoreThanFiveHundredItems) {
    EXPECT_EQ(list().caption()->text(), QStringLiteral("1–500 of 501"));
    // With more than one page both buttons have a use, and the one with nowhere to go is disabled;
    // in the four-item folder above, the previous button is hidden instead.
    ASSERT_FALSE(list().nextButton()->isHidden());
    EXPECT_FALSE(list().previousButton()->isEnabled());
    EXPECT_TRUE(list().nextButton()->isEnabled());
    list().nextButton()->click();
    waitForContent();
    EXPECT_EQ(list().caption()->text(), QStringLiteral("501–501 of 501"));
    EXPECT_TRUE(list().previousButton()->isEnabled());
    EXPECT_FALSE(list().nextButton()->isEnabled());
    EXPECT_EQ(list().rows()->rows().size(), 1u);
    list().previousButton()->click();
    waitForContent();
    EXPECT_EQ(list().caption()->text(), QStringLiteral("1–500 of 501"));
}

TEST_F(StorageExplorerPagingTest, KeyboardSelectionScrollsIntoView) {
    StorageFileListView* view = list().view();
    QTest::keyClick(view, Qt::Key_Up); // the last row, far below the visible ones
    const int last = static_cast<int>(list().rows()->rows().size()) - 1;
    ASSERT_EQ(model.selectedID(), list().rows()->rows().back().id);
    // The row's whole rectangle has to lie inside the viewport, so a row that is only partly
    // scrolled into view fails.
    EXPECT_TRUE(view->viewport()->rect().contains(view->visualRect(list().rows()->index(last))));
    QTest::keyClick(view, Qt::Key_Down); // clamped at the end
    EXPECT_EQ(model.selectedID(), list().rows()->rows().back().id);
}

TEST_F(StorageExplorerPagingTest, HelpButtonTogglesItsPopover) {
    EXPECT_FALSE(explorer.showHelp());
    explorer.helpButton()->click();
    ASSERT_TRUE(explorer.helpPopover());
    EXPECT_TRUE(explorer.showHelp());
    EXPECT_TRUE(explorer.helpPopover()->isVisible());
    // Hides the popover without the button, so the explorer has to notice it by itself. If it
    // still believed the popover open, the next click would close instead of open, and the two
    // clicks below would end with it showing.
    explorer.helpPopover()->hide(); // dismissed from outside
    EXPECT_FALSE(explorer.showHelp());
    explorer.helpButton()->click();
    explorer.helpButton()->click();
    EXPECT_FALSE(explorer.showHelp());
    EXPECT_FALSE(explorer.helpPopover()->isVisible());
}

} // namespace
} // namespace quarno
