/*
 * Drives AppUpdates, the controller behind the app's update messages, menu items and update views,
 * with a recorder of usage events and, in most tests, scripted windows. A test sets the
 * process-wide main BundleInfo, builds the controller from a factory, starts it with a busy test
 * and turns the event loop, because the controller's flags follow the updater only once queued
 * calls have run. The postponement tests hand an installation straight to the controller and watch
 * its message, events and marker. The last two tests let the updater find and download a published
 * archive by itself.
 */
#include "QuarnoDistribution/AppDistributionSettings.h"
#include "QuarnoDistribution/AppUpdates.h"
#include "QuarnoDistribution/CheckForAppUpdates.h"
#include "QuarnoDistribution/PendingWorkUpdateNotice.h"

#include "RecordingUpdateSignals.h"
#include "UpdateTestSupport/UpdateTestBed.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace quarno {
namespace {

using testing::RecordingUpdateSignals;
using testing::waitUntil;

// Runs what is queued, and what that queues in turn, without waiting. A timer that is not yet due
// does not fire here, so tests that depend on the controller's polling use waitUntil instead.
void spin() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

class AppUpdatesTest : public ::testing::Test, public testing::UpdateTestBed {
public:
    // The main bundle is shared by the whole process, so an empty one is put back for the next
    // test. A derived fixture's members, its controller included, are already gone when this runs.
    ~AppUpdatesTest() override { BundleInfo::setMainForTesting(BundleInfo()); }

    // The running app's information is the test app's, with `edit` applied.
    void useBundle(const std::function<void(QJsonObject&)>& edit = {}) {
        QJsonObject keys = bundleKeys();
        // An empty function would throw when called; here it means that the published keys stay as
        // they are.
        if (edit) edit(keys);
        BundleInfo::setMainForTesting(BundleInfo(keys, app));
    }

    // The factory's functions capture the fixture, so the controller must not outlive it. Call
    // useBundle first: start() judges the main bundle that is set at that time. The updater gets a
    // forwarder of its own, while the scripted windows stay with the fixture.
    std::unique_ptr<AppUpdates> makeUpdates() {
        AppUpdaterFactory factory;
        factory.environment = [this] { return environment(); };
        factory.windows = [this] { return std::make_unique<ForwardingWindows>(windows); };
        return std::make_unique<AppUpdates>(usage, factory);
    }

    // Hands the windows' part to the test's scripted windows, which outlives the updater.
    class ForwardingWindows : public UpdateWindows {
    public:
        explicit ForwardingWindows(testing::ScriptedWindows& to) : to_(to) {}
        void showUpdateFound(const UpdateItem& i, const QString& v, std::function<void(FoundChoice)> r) override {
            to_.showUpdateFound(i, v, std::move(r));
        }
        void showChecking(std::function<void()> c) override { to_.showChecking(std::move(c)); }
        void showUpToDate() override { to_.showUpToDate(); }
        void showDownloadStarted(const UpdateItem& i, std::function<void()> c) override {
            to_.showDownloadStarted(i, std::move(c));
        }
        void showDownloadProgress(qint64 a, qint64 b) override { to_.showDownloadProgress(a, b); }
        void showStaging() override { to_.showStaging(); }
        void showReadyToInstall(const UpdateItem& i, std::function<void(ReadyChoice)> r) override {
            to_.showReadyToInstall(i, std::move(r));
        }
        void showInstalling() override { to_.showInstalling(); }
        void showError(const SoftwareUpdateError& e) override { to_.showError(e); }
        void dismiss() override { to_.dismiss(); }

    private:
        testing::ScriptedWindows& to_;
    };

    // Lives in the base fixture so that it outlives the controller that PostponementTest holds; a
    // derived class's members are destroyed before its base's.
    RecordingUpdateSignals usage;
    testing::ScriptedWindows windows;
};

// Every row changes a set of keys that would allow updates and starts a fresh controller on it.
// The rows also fix which reason wins: a review build is named before a package manager, and a
// package manager refuses updates even where feed and key are good.
TEST_F(AppUpdatesTest, StartDecidesOnceWhetherUpdatesRun) {
    // 32 bytes give 44 characters of Base64. The last row puts a line break into this text;
    // QByteArray::fromBase64 skips such characters by default, so the row holds only if the key's
    // text is checked more strictly than that.
    const QString key32 = QString::fromLatin1(QByteArray(32, 'k').toBase64());
    struct Case {
        const char* name;
        // Empty for the row that keeps the published keys.
        std::function<void(AppUpdatesTest&, QJsonObject&)> edit;
        QString message;
        bool available;
        QStringList events;
    } cases[] = {
        {"published", {}, AppUpdates::startedText(), true, {}},
        {"review library of any type",
         [](auto&, QJsonObject& k) { k.insert(BundleInfo::reviewLibraryKey, false); },
         AppUpdates::reviewBuildText(),
         false,
         {}},
        {"identifier ending in .review",
         [](auto&, QJsonObject& k) { k.insert(BundleInfo::identifierKey, "org.quarno.tirel.review"); },
         AppUpdates::reviewBuildText(),
         false,
         {}},
        {"identifier containing .review elsewhere",
         [](auto&, QJsonObject& k) { k.insert(BundleInfo::identifierKey, "org.quarno.review.tirel"); },
         AppUpdates::startedText(),
         true,
         {}},
        {"default build without a feed",
         [](auto&, QJsonObject& k) {
             k.remove(BundleInfo::updateFeedKey);
             k.remove(BundleInfo::updatePublicKeyKey);
         },
         AppUpdates::notPublishedText(),
         false,
         {}},
        {"copy of a package manager, feed and all",
         [](auto&, QJsonObject& k) { k.insert(BundleInfo::packageManagerKey, "apt"); },
         AppUpdates::packageManagerText(),
         false,
         {}},
        {"package manager and review build",
         [](auto&, QJsonObject& k) {
             // Both reasons hold here, and the message must be the review build's.
             k.insert(BundleInfo::packageManagerKey, "apt");
             k.insert(BundleInfo::reviewLibraryKey, true);
         },
         AppUpdates::reviewBuildText(),
         false,
         {}},
        {"feed over http",
         [](auto&, QJsonObject& k) { k.insert(BundleInfo::updateFeedKey, "http://example.org/feed.json"); },
         AppUpdates::notPublishedText(),
         false,
         {}},
        {"feed without host",
         [](auto&, QJsonObject& k) { k.insert(BundleInfo::updateFeedKey, "https:///feed.json"); },
         AppUpdates::notPublishedText(),
         false,
         {}},
        {"feed not text",
         [](auto&, QJsonObject& k) { k.insert(BundleInfo::updateFeedKey, 7); },
         AppUpdates::notPublishedText(),
         false,
         {}},
        {"key of 31 bytes",
         [](auto&, QJsonObject& k) {
             // 31 bytes also encode to 44 characters and differ from 32 only in the padding, two
             // signs instead of one, so the length of the text cannot tell the two apart.
             k.insert(BundleInfo::updatePublicKeyKey, QString::fromLatin1(QByteArray(31, 'k').toBase64()));
         },
         AppUpdates::notPublishedText(),
         false,
         {}},
        {"key with a line break",
         [key32](auto&, QJsonObject& k) { k.insert(BundleInfo::updatePublicKeyKey, QString(key32).insert(8, u'\n')); },
         AppUpdates::notPublishedText(),
         false,
         {}},
    };
    for (const Case& c : cases) {
        // The recorder is shared by the rows, so what an earlier row reported must not count for
        // this one.
        usage.events.clear();
        useBundle([&](QJsonObject& keys) {
            if (c.edit) c.edit(*this, keys);
        });
        auto updates = makeUpdates();
        // This is already the text before start(), so the rows that expect it afterwards see it
        // unchanged.
        EXPECT_EQ(updates->message(), AppUpdates::notPublishedText()) << c.name;
        updates->start([] { return false; });
        EXPECT_EQ(updates->message(), c.message) << c.name;
        EXPECT_EQ(updates->available(), c.available) << c.name;
        EXPECT_EQ(usage.events, c.events) << c.name;
        // An updater is expected where updates run or where a failure was reported, as a failure
        // comes from an updater that tried to start. A copy refused because of its keys gets none.
        const bool controllerMade = c.available || !c.events.isEmpty();
        EXPECT_EQ(updates->updater() != nullptr, controllerMade) << c.name;
    }
}

// The app shell's controller: the shared front end and the program's own information,
// which in a default build configures no feed.
TEST(AppUpdatesDefault, DefaultBuildPublishesNoUpdatesAndStartsNoUpdater) {
    BundleInfo::setMainForTesting(BundleInfo::fromJson(
        {{BundleInfo::identifierKey, "org.quarno.tirel"}, {BundleInfo::versionKey, "1"}}, "/opt/quarno"));
    // Built without the recorder and the factory, so this runs with the controller's own defaults.
    AppUpdates updates;
    updates.start([] { return false; });
    EXPECT_EQ(updates.message(), AppUpdates::notPublishedText());
    EXPECT_FALSE(updates.available());
    EXPECT_EQ(updates.updater(), nullptr);
    // There is no fixture here whose destructor would put the empty bundle back.
    BundleInfo::setMainForTesting(BundleInfo());
}

// The keys allow updates here, so start() gets as far as the updater, and it is the updater that
// refuses to run.
TEST_F(AppUpdatesTest, StartErrorIsShownAndReportedOnceAndNotRetried) {
    useBundle();
    AppUpdaterFactory factory;
    factory.environment = [&] {
        auto e = environment();
        // This install path is what makes the updater's start fail; the rest of the environment is
        // the test app's.
        e.installPath = "/usr/bin";
        return e;
    };
    factory.windows = [this] { return std::make_unique<ForwardingWindows>(windows); };
    AppUpdates updates(usage, factory);
    updates.start([] { return false; });
    // With an empty reason the text is only its fixed opening. The message must begin with that
    // and be longer, which shows that the reason follows it.
    EXPECT_TRUE(updates.message().startsWith(AppUpdates::couldNotStartText({})));
    EXPECT_GT(updates.message().size(), AppUpdates::couldNotStartText({}).size());
    // A second start() after a failure must not try again: the events still hold a single
    // update.failed.
    updates.start([] { return true; });
    EXPECT_EQ(usage.events, QStringList{"update.failed"});
    EXPECT_FALSE(updates.available());

    // A copy that cannot update reports that once per build, not at every launch.
    AppUpdates nextLaunch(usage, factory);
    // The record of the first report outlives the controller, since this second one shows the same
    // text and adds no event.
    nextLaunch.start([] { return false; });
    EXPECT_TRUE(nextLaunch.message().startsWith(AppUpdates::couldNotStartText({})));
    EXPECT_EQ(usage.events, QStringList{"update.failed"});
    // The main bundle stays as it was; only the file in the app's directory now says 7. That is
    // enough to make this a new build, whose failure is reported again.
    testing::writeFile(app + "/Info.json", testing::infoJson("7"));
    AppUpdates newerBuild(usage, factory);
    newerBuild.start([] { return false; });
    EXPECT_EQ(usage.events, (QStringList{"update.failed", "update.failed"}));
}

TEST_F(AppUpdatesTest, FlagsAreMirroredThroughTheEventLoop) {
    useBundle();
    auto updates = makeUpdates();
    updates->setAutomaticChecks(true); // no controller yet: nothing happens
    updates->start([] { return false; });
    EXPECT_FALSE(updates->canCheck()); // not before the event loop turned
    spin();
    EXPECT_TRUE(updates->canCheck());
    // Still false, so the call made before start() was dropped, not remembered and applied later.
    EXPECT_FALSE(updates->automaticChecks());

    updates->setAutomaticChecks(true);
    // The setter does not touch the mirrored flag itself. The flag follows when the event loop
    // turns, so code that reads it right after setting it gets the old value.
    EXPECT_FALSE(updates->automaticChecks());
    spin();
    EXPECT_TRUE(updates->automaticChecks());
    EXPECT_TRUE(updates->updater()->automaticChecks());
    updates->setAutomaticDownloads(true);
    spin();
    EXPECT_TRUE(updates->automaticDownloads());
}

// Follows the check item through its states: disabled before start(), still invalid until the
// flags are mirrored, enabled once the menu is validated, and out of use while a check runs.
TEST_F(AppUpdatesTest, CheckItemFollowsAvailabilityAndCanCheck) {
    useBundle();
    auto updates = makeUpdates();
    QMenu menu;
    QAction* check = updates->menuItem(&menu);
    QAction* preferences = updates->preferencesMenuItem(&menu);
    menu.addAction(check);
    menu.addAction(preferences);
    // Each call makes a new action, so several menus can have an item of their own.
    EXPECT_NE(updates->menuItem(&menu), check);
    EXPECT_EQ(check->text(), "Check for Updates…");
    EXPECT_EQ(preferences->text(), "Update Settings…");
    EXPECT_TRUE(check->shortcut().isEmpty());
    EXPECT_FALSE(check->isEnabled());
    EXPECT_TRUE(preferences->isEnabled());
    // Without a started updater a check must do nothing, and the server confirms that no request
    // went out.
    updates->check(); // ignored
    EXPECT_TRUE(server.requests().isEmpty());

    updates->start([] { return false; });
    EXPECT_FALSE(updates->validateMenuItem(check)); // canCheck not mirrored yet
    spin();
    // Validating the menu carries the controller's present state over to its actions; the check
    // item was disabled until here.
    updates->validateMenu(&menu);
    EXPECT_TRUE(check->isEnabled());
    // The published version equals the installed one, so the check has to end as up to date.
    publish(testing::versionArchive("1").bytes(), "1");
    check->trigger();
    // The updater is busy at once, but the mirrored flag may lag by a turn of the event loop. The
    // item may therefore still validate here, as long as the updater itself no longer allows a
    // check.
    EXPECT_FALSE(updates->validateMenuItem(check) && updates->updater()->canCheckForUpdates());
    ASSERT_TRUE(waitUntil([&] { return updates->message() == AppUpdates::upToDateText(); }));
    // A check that finds nothing new reports no usage event.
    EXPECT_TRUE(usage.events.isEmpty());
}

// Notes how often a held installation ran and which message the controller showed at that moment.
// The closure made by postpone() refers to this object, so it must live for as long as the
// controller may still run the installation.
struct HeldInstallation {
    int runs = 0;
    QString messageWhenRun;
};

// Starts a controller whose busy test reads a field, then plays the updater's part by calling the
// controller directly. Nothing is downloaded, which lets each test choose the moment at which an
// installation is offered, aborted or released.
class PostponementTest : public AppUpdatesTest {
public:
    void SetUp() override {
        useBundle();
        updates = makeUpdates();
        // The field is read anew at each call, so a test ends the work just by setting it to
        // false.
        updates->start([this] { return busy; });
        spin();
    }

    // True means that the controller kept the closure and will run it later; false means that the
    // caller may go on at once.
    bool postpone(HeldInstallation& held) {
        return updates->shouldPostponeRelaunch(*updates->updater(), item(), [this, &held] {
            ++held.runs;
            held.messageWhenRun = updates->message();
        });
    }

    // Build 2 is newer than the installed 1. Size and signature are only fillers, because the item
    // goes straight to the controller and no archive is fetched or verified for it.
    static UpdateItem item() {
        return UpdateItem{*BuildNumber::parse("2"), "1.2", QUrl("https://example.org/a"), 1, QByteArray(64, 's'), {}};
    }

    bool busy = true;
    // Declared after busy and so destroyed before it, since the busy test reads that field.
    std::unique_ptr<AppUpdates> updates;
};

// An answer of false leaves the installation to the caller, so the closure must be neither kept
// nor run.
TEST_F(PostponementTest, NotBusyAnswersFalseAndChangesNothing) {
    busy = false;
    HeldInstallation held;
    EXPECT_FALSE(postpone(held));
    EXPECT_EQ(updates->message(), AppUpdates::startedText());
    EXPECT_FALSE(updates->hasPendingInstallation());
    spin();
    EXPECT_EQ(held.runs, 0);
}

TEST_F(PostponementTest, HeldWhileBusyAndInstalledAtTheFirstPollAfter) {
    HeldInstallation held;
    EXPECT_TRUE(postpone(held));
    EXPECT_TRUE(updates->hasPendingInstallation());
    EXPECT_EQ(updates->message(), AppUpdates::waitingText());
    spin();
    EXPECT_EQ(held.runs, 0);
    busy = false;
    // Nothing tells the controller that the work has ended. It asks the busy test again at
    // intervals, so the test must wait for the next poll here.
    ASSERT_TRUE(waitUntil([&] { return held.runs > 0; }));
    EXPECT_EQ(held.runs, 1);
    // The message changes before the installation runs, so it is already right if the installation
    // goes on to quit the app.
    EXPECT_EQ(held.messageWhenRun, AppUpdates::installingText());
    EXPECT_FALSE(updates->hasPendingInstallation());
}

// Each row holds an installation and then ends it in one of two ways. An abort picks the message
// by the kind of error and clears the marker; a foreign error counts as a failure and is reported.
// The end of a cycle keeps the marker and turns the message to postponed, unless it brings an
// error: then the waiting text stays. The installation is dropped in every row.
TEST_F(PostponementTest, AbortsAndCycleEndsDropTheHeldInstallation) {
    using Error = SoftwareUpdateError;
    struct Case {
        const char* name;
        std::optional<Error> abort; // else the cycle ends
        std::optional<Error> cycleError;
        QString message;
        QStringList events;
        bool markerKept;
    } cases[] = {
        {"no update", Error::make(Error::noUpdate, "x"), {}, AppUpdates::upToDateText(), {}, false},
        {"cancelled", Error::make(Error::cancelledByUser, "x"), {}, AppUpdates::postponedText(), {}, false},
        {"deferred", Error::make(Error::deferredByUser, "x"), {}, AppUpdates::postponedText(), {}, false},
        {"signature",
         Error::make(Error::signatureInvalid, "x"),
         {},
         AppUpdates::notInstalledText(),
         {"update.failed"},
         false},
        {"other domain, kind code",
         Error{"org.example.other", 1001, "x", {}},
         {},
         AppUpdates::notInstalledText(),
         {"update.failed"},
         false},
        {"cycle ends while held", {}, {}, AppUpdates::postponedText(), {}, true},
        {"cycle ends with an error", {}, Error::make(Error::downloadFailed, "x"), AppUpdates::waitingText(), {}, true},
    };
    for (const Case& c : cases) {
        usage.events.clear();
        // Set beforehand, so that a row can tell a marker that was cleared from one that was never
        // there.
        usage.marker = "2";
        HeldInstallation held;
        ASSERT_TRUE(postpone(held)) << c.name;
        if (c.abort) updates->onUpdateAborted(*updates->updater(), *c.abort);
        else updates->onUpdateCycleFinished(*updates->updater(), UpdateCheckKind::userInitiated, c.cycleError);
        EXPECT_EQ(updates->message(), c.message) << c.name;
        EXPECT_EQ(usage.events, c.events) << c.name;
        EXPECT_EQ(usage.marker.has_value(), c.markerKept) << c.name;
        EXPECT_FALSE(updates->hasPendingInstallation()) << c.name;
        busy = false;
        spin();
        EXPECT_EQ(held.runs, 0) << c.name;
        // The next row needs work in progress again; otherwise postpone() would answer false and
        // its ASSERT_TRUE would end the test.
        busy = true;
    }
}

// The postponed text belongs to an installation that was held and then dropped. With nothing held,
// the end of a scheduled check must leave the message alone.
TEST_F(PostponementTest, CycleEndingWhileIdleLeavesTheMessage) {
    updates->onUpdateCycleFinished(*updates->updater(), UpdateCheckKind::scheduled, std::nullopt);
    EXPECT_EQ(updates->message(), AppUpdates::startedText());
}

// The controller has room for one held installation. A newer one takes the place of the older,
// whose closure is discarded and not run as well.
TEST_F(PostponementTest, SecondPostponementReplacesTheFirst) {
    HeldInstallation first;
    HeldInstallation second;
    ASSERT_TRUE(postpone(first));
    ASSERT_TRUE(postpone(second));
    busy = false;
    ASSERT_TRUE(waitUntil([&] { return second.runs > 0; }));
    // Gives a leftover run of the first installation a chance to show up before the counts are
    // read.
    spin();
    EXPECT_EQ(first.runs, 0);
    EXPECT_EQ(second.runs, 1);
}

// The action clears busy, and resolvePendingWork then looks at the work again itself instead of
// leaving that to the poll. The installation has therefore run by the time trigger() returns, with
// no turn of the event loop in between.
TEST_F(PostponementTest, PendingWorkActionThatEndsTheWorkInstallsInTheSameCall) {
    bool ran = false;
    updates->configurePendingWorkAction("Stop Recording", "Waiting for the recording to stop.", [&] {
        ran = true;
        busy = false;
        // The outer call is still running the action here. Without a guard this inner call would
        // start the action again, and the action would call back without end.
        updates->resolvePendingWork(); // re-entry does nothing
    });
    QAction* item = updates->pendingWorkMenuItem();
    ASSERT_TRUE(item);
    // With no installation held there is nothing to resolve, so the item is hidden and invalid and
    // the action has no title.
    EXPECT_FALSE(item->isVisible());
    EXPECT_FALSE(updates->validateMenuItem(item));
    EXPECT_EQ(updates->pendingWorkActionTitle(), std::nullopt);

    HeldInstallation held;
    ASSERT_TRUE(postpone(held));
    // The text configured with the action replaces the general waiting text.
    EXPECT_EQ(updates->message(), "Waiting for the recording to stop.");
    EXPECT_TRUE(item->isVisible());
    EXPECT_TRUE(updates->validateMenuItem(item));
    EXPECT_EQ(updates->pendingWorkActionTitle(), "Stop Recording");
    item->trigger();
    EXPECT_TRUE(ran);
    EXPECT_EQ(held.runs, 1);
    EXPECT_EQ(held.messageWhenRun, AppUpdates::installingText());
    EXPECT_FALSE(item->isVisible());
    // The action was asked for without a parent, so no other object deletes it.
    delete item;
}

TEST_F(PostponementTest, TheUpdateViewsFollowTheUpdaterAndAHeldInstallation) {
    AppDistributionSettings form(*updates, true);
    CheckForAppUpdates buttons(*updates, true);
    PendingWorkUpdateNotice work(*updates);
    // A widget inside a window that is not shown never counts as visible, so the windows must be
    // open before the buttons' visibility says anything.
    form.show();
    buttons.show();
    work.show();

    // Downloading automatically is off the table while automatic checks are off.
    updates->setAutomaticChecks(true);
    spin();
    EXPECT_TRUE(form.automaticChecksToggle()->isChecked());
    EXPECT_TRUE(form.automaticDownloadsToggle()->isEnabled());
    // The click travels from the toggle through the controller to the updater, and the new state
    // comes back with the event loop; only then is the other toggle disabled.
    form.automaticChecksToggle()->click();
    spin();
    EXPECT_FALSE(updates->automaticChecks());
    EXPECT_FALSE(form.automaticDownloadsToggle()->isEnabled());
    form.automaticChecksToggle()->click();
    spin();
    EXPECT_TRUE(form.automaticDownloadsToggle()->isEnabled());

    EXPECT_TRUE(buttons.checkButton()->isEnabled());
    EXPECT_FALSE(buttons.workButton()->isVisible());
    // The notice was shown above, yet it hides itself for as long as no installation is held.
    EXPECT_FALSE(work.isVisible());

    bool stopped = false;
    updates->configurePendingWorkAction("Stop Recording", "Waiting for the recording to stop.", [&] {
        stopped = true;
        busy = false;
        updates->resolvePendingWork();
    });
    HeldInstallation held;
    ASSERT_TRUE(postpone(held));
    spin();
    EXPECT_TRUE(buttons.workButton()->isVisible());
    EXPECT_EQ(buttons.workButton()->text(), "Stop Recording");
    ASSERT_TRUE(work.isVisible()) << "the banner shows while the installation is held";
    EXPECT_EQ(work.messageLabel()->text(), "Waiting for the recording to stop.");
    EXPECT_EQ(work.button()->text(), "Stop Recording");
    work.button()->click();
    spin();
    EXPECT_TRUE(stopped);
    EXPECT_EQ(held.runs, 1);
    EXPECT_FALSE(work.isVisible());
    EXPECT_FALSE(buttons.workButton()->isVisible());
}

// Closing sessions installs at once in two cases: the work is already over, so no question is
// needed, or the user agrees, even though the busy test still says true. A refusal leaves the
// installation held.
TEST_F(PostponementTest, SessionClosureAsksOnlyWhenBusy) {
    struct Case {
        const char* name;
        bool busy;
        bool agrees;
        bool installs;
        bool asked;
        bool approved;
    } cases[] = {
        {"not busy", false, false, true, false, false},
        {"busy and agreed", true, true, true, true, true},
        {"busy and declined", true, false, false, true, false},
    };
    for (const Case& c : cases) {
        bool asked = false;
        // The controller keeps this function, which refers to the row's own variables, so every
        // row sets a new one before the question can come up.
        updates->configureSessionClosureConfirmation([&] {
            asked = true;
            return c.agrees;
        });
        // Holding an installation needs work in progress. The row's own state is set only
        // afterwards, as if the work had ended or gone on in the meantime.
        busy = true;
        HeldInstallation held;
        ASSERT_TRUE(postpone(held)) << c.name;
        EXPECT_EQ(updates->message(), AppUpdates::waitingForSessionsText()) << c.name;
        EXPECT_TRUE(updates->canCloseSessionsForUpdate()) << c.name;
        busy = c.busy;
        updates->closeSessionsAndInstallUpdate();
        EXPECT_EQ(held.runs, c.installs ? 1 : 0) << c.name;
        EXPECT_EQ(asked, c.asked) << c.name;
        // The approval can be used once: the first call takes it and the second finds none. It
        // exists only where the question was asked and agreed to.
        EXPECT_EQ(updates->consumeSessionClosureApproval(), c.approved) << c.name;
        EXPECT_FALSE(updates->consumeSessionClosureApproval()) << c.name;
        // Drops the installation that a refusal leaves held; its closure refers to this row's
        // variables, which are about to go.
        updates->onUpdateCycleFinished(*updates->updater(), UpdateCheckKind::userInitiated, std::nullopt);
    }
}

// A confirmation may run an event loop of its own, in which timers go on firing. Polling has to
// rest meanwhile, or it could install underneath the open question.
TEST_F(PostponementTest, PollingSleepsWhileAConfirmationRuns) {
    int busyAsked = 0;
    updates->start([&] { // replaces the busy test only
        ++busyAsked;
        return busy;
    });
    HeldInstallation held;
    ASSERT_TRUE(postpone(held));
    updates->configureSessionClosureConfirmation([&] {
        // The work ends while the question is still open, so a single poll from here on would find
        // the way clear and install.
        busy = false;
        const int before = busyAsked;
        // Absence cannot be awaited: let more than one poll interval pass.
        QTest::qWait(1300);
        EXPECT_EQ(busyAsked, before);
        EXPECT_EQ(held.runs, 0);
        return false; // declined: the held installation stays
    });
    updates->closeSessionsAndInstallUpdate();
    // The answer was no, so this call must not install, although busy is already false. The
    // installation is left to the next poll.
    EXPECT_EQ(held.runs, 0);
    EXPECT_TRUE(updates->hasPendingInstallation());
    ASSERT_TRUE(waitUntil([&] { return held.runs == 1; })); // the poll resumes and installs
}

// The whole road with the real updater: found, downloaded, held while busy, installed after.
TEST_F(AppUpdatesTest, UpdateIsHeldWhileBusyThenInstalledWithItsMarker) {
    useBundle();
    publish(testing::versionArchive("2").bytes(), "2");
    bool busy = true;
    auto updates = makeUpdates();
    updates->start([&] { return busy; });
    spin();
    updates->check();
    ASSERT_TRUE(waitUntil([&] { return updates->hasPendingInstallation(); }));
    // Both events are reported before the wait begins, so a long wait does not delay them.
    EXPECT_EQ(usage.events, (QStringList{"update.found", "update.downloaded"}));
    EXPECT_EQ(updates->message(), AppUpdates::waitingText());
    EXPECT_EQ(installedVersion(), "1");
    // The marker is not written while the installation is held, so quitting now would leave no
    // trace of an installation that did not happen.
    EXPECT_FALSE(usage.marker);

    busy = false;
    // The updater goes on by asking the app to quit, which the test bed counts instead of ending
    // the test.
    ASSERT_TRUE(waitUntil([&] { return quits > 0; }));
    EXPECT_EQ(stagedVersion(), "2"); // handed to the relaunch helper, which tries it first
    EXPECT_EQ(usage.marker, "2");
    EXPECT_EQ(updates->message(), AppUpdates::installingText());
}

TEST_F(AppUpdatesTest, TamperedUpdateIsReportedAndLeavesNoMarker) {
    useBundle();
    QByteArray archive = testing::versionArchive("2").bytes();
    // Signed before the archive is changed, so the signature is genuine but belongs to other
    // bytes.
    const QByteArray signature = key.sign(archive);
    // Flipping one bit keeps the length, so the size cannot give the change away and the signature
    // has to.
    archive[archive.size() - 5] = static_cast<char>(archive[archive.size() - 5] ^ 0x20);
    publish(archive, "2",
            [&](QJsonObject& item) { item.insert("signature", QString::fromLatin1(signature.toBase64())); });
    auto updates = makeUpdates();
    updates->start([] { return false; });
    spin();
    updates->check();
    ASSERT_TRUE(waitUntil([&] { return updates->message() == AppUpdates::notInstalledText(); }));
    // There is no update.downloaded: that event waits until the archive has passed its check, not
    // just until its bytes have arrived.
    EXPECT_EQ(usage.events, (QStringList{"update.found", "update.failed"}));
    EXPECT_FALSE(usage.marker);
    EXPECT_EQ(installedVersion(), "1");
    EXPECT_TRUE(nothingLeftBehind());
}

} // namespace
} // namespace quarno
