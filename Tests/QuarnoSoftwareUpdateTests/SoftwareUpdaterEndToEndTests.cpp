// The updater against a real HTTPS server on 127.0.0.1, with archives signed at test time
// and a real folder swap and relaunch.

#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoPlatform/SoftwareUpdate/SoftwareUpdater.h"
#include "QuarnoPlatform/SoftwareUpdate/StandardUpdateWindows.h"
#include "QuarnoPlatform/SoftwareUpdate/UpdateFeed.h"
#include "QuarnoPlatform/SoftwareUpdate/UpdateWindows.h"

#include "UpdateTestSupport/UpdateTestBed.h"

#include "QuarnoTestSupport/ApplicationIdentity.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <signal.h>

namespace quarno {
namespace {

using testing::infoJson;
using testing::payload;
using testing::readFile;
using testing::TestArchive;
using testing::TestSigningKey;
using testing::versionArchive;
using testing::waitUntil;

// Turns callbacks into short texts, so a test can compare the order of a whole cycle with one
// list. Loops assign a fresh RecordingDelegate for each case, at a point where the updater of the
// previous case is already destroyed. Updaters are given its address, so the object has to outlive
// them.
class RecordingDelegate : public SoftwareUpdaterDelegate {
public:
    QStringList events;
    // Grows by one when a cycle ends. Tests wait on it because checkForUpdates() returns before
    // the cycle is over.
    int cycles = 0;
    // Empty after a cycle without an error, which includes a check the user cancelled and a
    // version the user skipped.
    std::optional<SoftwareUpdateError> lastError;
    bool postpone = false;
    // Filled only when `postpone` is true. Calling it goes on with the installation, and it stays
    // set afterwards, so a test can call it twice.
    std::function<void()> heldInstall;

    void onUpdateFound(SoftwareUpdater&, const UpdateItem& item) override { events << "found " + item.versionString(); }
    void onUpdateDownloaded(SoftwareUpdater&, const UpdateItem& item) override {
        events << "downloaded " + item.versionString();
    }
    void onUpdateWillInstall(SoftwareUpdater&, const UpdateItem& item) override {
        events << "will install " + item.versionString();
    }
    void onUpdateAborted(SoftwareUpdater&, const SoftwareUpdateError& error) override {
        events << QStringLiteral("aborted %1").arg(error.code);
        EXPECT_EQ(error.errorDomain, SoftwareUpdateError::domain);
    }
    void onUpdateCycleFinished(SoftwareUpdater&, UpdateCheckKind,
                               const std::optional<SoftwareUpdateError>& error) override {
        // The code is part of the text: a cycle put off by the user reads "finished 4008", one
        // without an error just "finished".
        events << (error ? QStringLiteral("finished %1").arg(error->code) : QStringLiteral("finished"));
        lastError = error;
        ++cycles;
    }
    // Returning true takes over the handler, and the updater then goes no further until it is
    // called. On false the handler is dropped and the updater carries on by itself.
    bool shouldPostponeRelaunch(SoftwareUpdater&, const UpdateItem&, std::function<void()> install) override {
        events << (postpone ? "postponed" : "not postponed");
        if (postpone) heldInstall = std::move(install);
        return postpone;
    }
};

// Joins the test bed, which brings the server, signing key, installed copy and settings, with a
// recording delegate and scripted windows. Values such as `oldProcessId` and `idleTimeout` are set
// before environment() is called. A test that needs other limits changes the returned environment
// before it builds the updater from it.
class SoftwareUpdaterEndToEnd : public ::testing::Test, public testing::UpdateTestBed {
public:
    // A failed start is reported but the updater is still returned. The check() that follows then
    // stops at its first assertion, since an updater that did not start refuses checks.
    std::unique_ptr<SoftwareUpdater> startedUpdater() {
        auto updater = std::make_unique<SoftwareUpdater>(environment(), windows, &delegate);
        const auto error = updater->start();
        EXPECT_EQ(error, std::nullopt) << (error ? error->localizedDescription.toStdString() : "");
        return updater;
    }

    // Runs one user-initiated check to its end.
    void check(SoftwareUpdater& updater) {
        // Counted before the check begins, so the end of an earlier cycle is not taken for the end
        // of this one. A held installation ends the wait too, because a postponed cycle does not
        // finish until the handler is called. A failed ASSERT here leaves only this function, not
        // the calling test.
        const int before = delegate.cycles;
        ASSERT_TRUE(updater.canCheckForUpdates());
        updater.checkForUpdates();
        ASSERT_TRUE(waitUntil([&] { return delegate.cycles > before || delegate.heldInstall; }));
    }

    void expectInstalledVersion(const char* version) { EXPECT_EQ(installedVersion(), QString::fromLatin1(version)); }

    RecordingDelegate delegate;
    testing::ScriptedWindows windows;
    // Set by one case of RefusedUpdatesLeaveTheInstalledCopyUntouched, whose loop then points the
    // environment at a helper that does not exist.
    bool helperMissing = false;
};

TEST_F(SoftwareUpdaterEndToEnd, HeldWhileBusyThenInstalledAndRelaunchedAfterTheOldProcessExits) {
    // Stands in for the running app: it exits, and notes so, when its input closes.
    QProcess old;
    // The shell blocks in `read` until the write channel closes. It writes to the same log as the
    // payload, so the order of the lines shows whether the old process ended before the new
    // version started.
    old.start("/bin/sh", {"-c", "read line; echo exited-1 >> \"$QUARNO_UPDATE_TEST_LOG\""});
    ASSERT_TRUE(old.waitForStarted(30'000));
    oldProcessId = old.processId();

    publish(versionArchive("2").bytes(), "2");
    delegate.postpone = true;
    auto updater = startedUpdater();
    check(*updater);

    ASSERT_TRUE(delegate.heldInstall);
    EXPECT_EQ(delegate.events, (QStringList{"found 2", "downloaded 2", "postponed"}));
    // The held installation keeps the cycle open, so a second check must not begin beside it.
    EXPECT_FALSE(updater->canCheckForUpdates());
    expectInstalledVersion("1"); // held: nothing replaced yet

    // The events are compared right after this call without a wait: the handler has to announce
    // the installation, ask for the quit and finish the cycle before it returns.
    delegate.heldInstall();
    EXPECT_EQ(delegate.events, (QStringList{"found 2", "downloaded 2", "postponed", "will install 2", "finished"}));
    EXPECT_EQ(quits, 1);
    expectInstalledVersion("1"); // nothing replaced before the new version is up
    EXPECT_EQ(stagedVersion(), "2");
    delegate.heldInstall(); // a second run of the handler does nothing
    EXPECT_EQ(quits, 1);

    // The old process is still blocked in `read` here, so a start of version 2 by now would mean
    // that the helper had not waited for it.
    EXPECT_FALSE(readFile(log).contains("started-2")) << "started before the old process exited";
    old.closeWriteChannel();
    ASSERT_TRUE(old.waitForFinished(30'000));
    ASSERT_TRUE(waitUntil([&] { return readFile(log).contains("started-2"); }));
    // Comparing the whole log also rules out a second start and a roll-back.
    EXPECT_EQ(readFile(log), "exited-1\nstarted-2\n");

    // The new version confirmed its start, so the helper moved it in place and removed the
    // replaced copy.
    EXPECT_TRUE(waitUntil([&] { return nothingLeftBehind(); }));
    // The payload can log its start before the helper has moved the folder, so the installed
    // version is read only after the wait for the clean-up.
    expectInstalledVersion("2");
    EXPECT_EQ(readFile(app + "/current-notes"), "version 2");
}

// The old version keeps running until its input closes, as the app runs until it quits.
struct StandInProcess {
    QProcess process;
    // Waits for the start because the tests read the process id right after construction and hand
    // it to the helper as the process to wait for.
    StandInProcess() {
        process.start("/bin/sh", {"-c", "read line; echo exited-1 >> \"$QUARNO_UPDATE_TEST_LOG\""});
        EXPECT_TRUE(process.waitForStarted(30'000));
    }
    // Returns after the process has ended, so its line is in the log before the test looks for
    // anything the new version does.
    void exit() {
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(30'000));
    }
};

TEST_F(SoftwareUpdaterEndToEnd, NewVersionThatDoesNotConfirmItsStartIsRolledBack) {
    // One snapshot serves both runs: each roll-back has to bring back exactly this tree, which is
    // also what the next run starts from.
    const QStringList before = installedTree();
    for (const auto start : {testing::PayloadStart::exitsAtOnce, testing::PayloadStart::hangs}) {
        SCOPED_TRACE(start == testing::PayloadStart::hangs ? "hangs" : "exits at once");
        // The log is compared as a whole below, so the lines of the previous run have to go first.
        QFile::remove(log);
        StandInProcess old;
        oldProcessId = old.process.processId();
        publish(versionArchive("2", QString::fromLatin1(testing::testIdentifier), start).bytes(), "2");
        auto env = environment();
        // Shortened from the 60 s that environment() sets, so the hanging payload is given up
        // after 3 s.
        env.confirmationTimeout = std::chrono::seconds(3);
        SoftwareUpdater updater(env, windows, &delegate);
        ASSERT_EQ(updater.start(), std::nullopt);
        check(updater);
        expectInstalledVersion("1");
        old.exit();

        // The roll-back start writes the last line, so once it is there the log is complete and
        // can be compared.
        ASSERT_TRUE(waitUntil([&] { return readFile(log).contains("started-1 rolled-back"); }));
        // SIGTERM reaches the trial: it does not inherit blocked signals.
        EXPECT_EQ(readFile(log), start == testing::PayloadStart::hangs
                                     ? "exited-1\nstarted-2\nterminated-2\nstarted-1 rolled-back\n"
                                     : "exited-1\nstarted-2\nstarted-1 rolled-back\n");
        EXPECT_EQ(installedTree(), before);
        EXPECT_TRUE(nothingLeftBehind()); // the failed version is gone
    }
}

// The relaunch helper this test started for the app in `root`, or 0.
pid_t helperProcess(const QString& root) {
    // Processes are the entries of /proc with a numeric name. Others, such as "self", fail the
    // conversion and are passed over.
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        const pid_t pid = entry.toInt(&numeric);
        if (!numeric) continue;
        // The kernel ends each argument with a NUL, so the split leaves an empty item at the end.
        // An empty command line, as kernel threads have, gives a single item and fails the size
        // test below.
        const QList<QByteArray> arguments = readFile("/proc/" + entry + "/cmdline").split('\0');
        // Index 0 is the helper itself, 1 the process to wait for, 2 the program, 3 the app's
        // folder and 4 the replaced copy. Matching the last against this test's own folder passes
        // over helpers that work for another folder.
        if (arguments.size() > 4 && arguments[0] == QUARNO_RELAUNCH_HELPER &&
            arguments[4].startsWith(QFile::encodeName(root)))
            return pid;
    }
    return 0;
}

// Kills the helper at one point of its work per case, then starts an updater again as the next app
// start would. Whatever the point, the installed version has to be one that has already started
// properly, and the next start has to clear what the helper left.
TEST_F(SoftwareUpdaterEndToEnd, HelperKilledAtAnyStageLeavesAVersionThatStartedBefore) {
    // While `waiting` the old version still runs, during `trial` the new one runs unconfirmed, and
    // at `confirmed` it has been moved into place.
    enum class Stage { waiting, trial, confirmed };
    struct Case {
        const char* name;
        Stage stage;
        testing::PayloadStart start;
        const char* next; // the version the next start runs
    } cases[] = {
        {"while waiting for the old version to exit", Stage::waiting, testing::PayloadStart::confirms, "1"},
        {"during the trial", Stage::trial, testing::PayloadStart::hangs, "1"},
        {"just after the confirmation", Stage::confirmed, testing::PayloadStart::confirms, "2"},
    };
    // Taken once for the whole table, so the case that ends with version 2 has to stay last. After
    // it the tree differs from this snapshot, and the published version 2 would no longer be newer
    // than the installed one.
    const QStringList before = installedTree();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(log);
        delegate = RecordingDelegate();
        StandInProcess old;
        oldProcessId = old.process.processId();
        publish(versionArchive("2", QString::fromLatin1(testing::testIdentifier), c.start).bytes(), "2");
        {
            // The inner block destroys the updater before the helper is killed, so what follows
            // depends on the helper alone, as it does once the app has quit.
            SoftwareUpdater updater(environment(), windows, &delegate);
            ASSERT_EQ(updater.start(), std::nullopt);
            check(updater);
        }
        const pid_t helper = helperProcess(root.path());
        // kill() with process id 0 would signal the whole process group of the test, so a helper
        // that was not found has to end the test here.
        ASSERT_GT(helper, 0);
        switch (c.stage) {
        case Stage::waiting:
            ::kill(helper, SIGKILL);
            // The helper has to be gone before the old process exits, or it could still go on to
            // the trial.
            ASSERT_TRUE(waitUntil([&] { return testing::processEnded(helper); }));
            old.exit();
            break;
        case Stage::trial: {
            old.exit();
            // The trial's process id is read from this file. Content in it also shows that the new
            // version is running, so the kill lands in the trial and not before it.
            ASSERT_TRUE(waitUntil([&] { return !readFile(log + ".trial").isEmpty(); }));
            const pid_t trial = readFile(log + ".trial").trimmed().toInt();
            ::kill(helper, SIGKILL);
            // The trial has to end although the helper that would have stopped it is dead. If it
            // lived on, an unconfirmed version would keep running beside the installed one.
            EXPECT_TRUE(waitUntil([&] { return testing::processEnded(trial); }))
                << "the unconfirmed version outlived its helper";
            break;
        }
        case Stage::confirmed:
            old.exit();
            // The installed version turns to 2 only after the confirmation. The replaced copy can
            // still be there at this moment, which leaves the clean-up to the next start.
            ASSERT_TRUE(waitUntil([&] { return installedVersion() == "2"; }));
            ::kill(helper, SIGKILL);
            break;
        }
        ASSERT_TRUE(waitUntil([&] { return testing::processEnded(helper); }));
        expectInstalledVersion(c.next);
        EXPECT_FALSE(readFile(log).contains("rolled-back"));
        // Up to the confirmation the installed files must be the very same as before. After it
        // version 2 is the right result, and the version check above covers that.
        if (c.stage != Stage::confirmed) {
            EXPECT_EQ(installedTree(), before);
        }

        // The next start cleans up and says whether the update took.
        delegate = RecordingDelegate();
        windows = testing::ScriptedWindows();
        SoftwareUpdater next(environment(), windows, &delegate);
        ASSERT_EQ(next.start(), std::nullopt);
        EXPECT_TRUE(nothingLeftBehind());
        // start() returns before it reports, so the event loop runs for 100 ms. That gives the
        // error time to appear, and in the confirmed case shows that none does.
        QTest::qWait(100);
        // Error 4001 tells the user that the update did not take. After a confirmed update there
        // is nothing to report.
        const QStringList report = c.stage == Stage::confirmed ? QStringList() : QStringList{"error 4001"};
        EXPECT_EQ(windows.shown, report);
    }
}

// The helper's deadline on a trial that never confirms: SIGTERM at 60 s, then the
// installed version again.
TEST_F(SoftwareUpdaterEndToEnd, HungTrialGetsSigtermAtItsMinute) {
    StandInProcess old;
    oldProcessId = old.process.processId();
    publish(versionArchive("2", QString::fromLatin1(testing::testIdentifier), testing::PayloadStart::hangs).bytes(),
            "2");
    auto env = environment();
    // Makes sure the real limit is in force, since the bounds below are written for 60 s.
    ASSERT_EQ(env.confirmationTimeout, std::chrono::seconds(60));
    SoftwareUpdater updater(env, windows, &delegate);
    ASSERT_EQ(updater.start(), std::nullopt);
    check(updater);
    old.exit();
    ASSERT_TRUE(waitUntil([&] { return readFile(log).contains("started-2"); }));
    // This clock starts when the log shows the new version, a little after the helper began its
    // own count, so slightly less than 60 s can be measured. The bounds of 58 and 62 s leave room
    // for this and for the polling.
    QElapsedTimer trial;
    trial.start();
    // The wait needs its own limit of 90 s, which leaves 30 s beyond the helper's deadline.
    ASSERT_TRUE(waitUntil([&] { return readFile(log).contains("terminated-2"); }, 90'000));
    const qint64 lasted = trial.elapsed();
    RecordProperty("trialLastedMs", static_cast<int>(lasted));
    EXPECT_GE(lasted, 58'000);
    EXPECT_LE(lasted, 62'000);
    ASSERT_TRUE(waitUntil([&] { return readFile(log).contains("started-1 rolled-back"); }));
    expectInstalledVersion("1");
    EXPECT_TRUE(nothingLeftBehind());
}

TEST_F(SoftwareUpdaterEndToEnd, TrialStartKeepsTheReplacedCopyAndARolledBackStartReportsOnce) {
    // Named like a replaced copy: the hidden prefix `.app.update-` followed by a suffix.
    const QString replaced = root.filePath(".app.update-0123");
    ASSERT_TRUE(QDir().mkdir(replaced));
    auto trial = environment();
    // Marks the start as a trial. The replaced copy is what a roll-back would return to, so
    // start() has to leave it alone.
    trial.confirmationPending = true;
    SoftwareUpdater first(trial, windows, &delegate);
    ASSERT_EQ(first.start(), std::nullopt);
    EXPECT_TRUE(QFileInfo::exists(replaced)) << "removed before the new version confirmed";

    auto rolledBack = environment();
    // Marks the start that follows a failed trial. The leftover copy has to be gone when start()
    // returns, while the report comes later through the event loop.
    rolledBack.rolledBack = true;
    SoftwareUpdater second(rolledBack, windows, &delegate);
    ASSERT_EQ(second.start(), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(replaced));
    EXPECT_TRUE(delegate.events.isEmpty()) << "reported before the caller finished starting";
    ASSERT_TRUE(waitUntil([&] { return !delegate.events.isEmpty(); }));
    // Leaves the event loop another 100 ms in which a second report could appear. The exact list
    // below then proves that there was just one.
    QTest::qWait(100);
    EXPECT_EQ(delegate.events, QStringList{"aborted 4001"});
    EXPECT_TRUE(second.canCheckForUpdates());
}

TEST_F(SoftwareUpdaterEndToEnd, HostileArchivesAreRefusedAndLeaveNothingInstalled) {
    using Kind = TestArchive::Kind;
    using Format = TestArchive::Format;
    // Each case is the whole version 2 plus what it says, signed with the right key.
    auto hostile = [](std::vector<TestArchive::Entry> extra, Format format = Format::posixTarGzip) {
        // Begins with a complete version 2 that would install by itself, so the refusal comes from
        // the added entries or the format.
        TestArchive archive = versionArchive("2");
        for (auto& entry : extra) archive.add(entry);
        archive.format = format;
        return archive.bytes();
    };
    // In the first case `a/b` points to `..`, which is the root of the archive, so `x` with the
    // target `a/b/..` ends one level above that root. Read as plain text the same target shortens
    // to `a`, which is inside. The second case hides this behind one more link: `x/..` is the root
    // again, and `a/b/..` leads out. Links therefore have to be followed, not just compared as
    // text.
    struct Case {
        const char* name;
        QByteArray archive;
    } cases[] = {
        {"two chained links",
         hostile({{"a", Kind::folder, {}, 0755}, {"a/b", Kind::symlink, ".."}, {"x", Kind::symlink, "a/b/.."}})},
        {"three chained links", hostile({{"a", Kind::folder, {}, 0755},
                                         {"a/b", Kind::symlink, ".."},
                                         {"x", Kind::symlink, "share"},
                                         {"y", Kind::symlink, "x/../a/b/.."}})},
        {"link to an absolute path", hostile({{"etc", Kind::symlink, "/etc"}})},
        {"link into a sibling folder", hostile({{"sibling", Kind::symlink, "../sibling/secret"}})},
        {"parent entry", hostile({{"../x", Kind::file, "escaped"}})},
        {"parent entry inside", hostile({{"share/../../x", Kind::file, "escaped"}})},
        {"hard link to a file outside", hostile({{"x", Kind::hardlink, "../sibling/secret"}})},
        {"hard link to an absolute file", hostile({{"x", Kind::hardlink, "/etc/hostname"}})},
        {"device node", hostile({{"x", Kind::characterDevice, {}}})},
        {"fifo", hostile({{"x", Kind::fifo, {}}})},
        {"setuid file", hostile({{"x", Kind::file, "run me", 04755}})},
        {"sparse file of 10 GB", hostile({{"x", Kind::sparseFile, "end", 0644, qint64(10) << 30}})},
        {"mtree", hostile({}, Format::mtreeGzip)},
        {"cpio", hostile({}, Format::cpioGzip)},
        {"zip", hostile({}, Format::zip)},
        {"uncompressed tar", hostile({}, Format::posixTar)},
        {"GNU tar", hostile({}, Format::gnuTarGzip)},
    };
    // Several entries aim at this file beside the app's folder. Its content is compared after each
    // case, because writing through a link would change it without leaving a new file.
    QDir().mkdir(root.filePath("sibling"));
    testing::writeFile(root.filePath("sibling/secret"), "secret");
    const QStringList before = installedTree();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delegate = RecordingDelegate();
        windows = testing::ScriptedWindows();
        publish(c.archive, "2");
        SoftwareUpdater updater(environment(), windows, &delegate);
        ASSERT_EQ(updater.start(), std::nullopt);
        // Begins after start(), so only lines written during the check are counted.
        testing::StandardErrorCapture standardError;
        check(updater);
        // The optional has to hold a value before the next lines read through it.
        ASSERT_TRUE(delegate.lastError);
        EXPECT_EQ(delegate.lastError->code, SoftwareUpdateError::stagedBundleInvalid)
            << delegate.lastError->localizedDescription.toStdString();
        // One sentence for the user, one line with the cause for the log; no paths of this machine.
        ASSERT_EQ(windows.errors.size(), 1);
        EXPECT_FALSE(windows.errors.front().contains(root.path())) << windows.errors.front().toStdString();
        const QList<QByteArray> lines = standardError.text().split('\n');
        ASSERT_EQ(lines.size(), 2); // one line and its end
        EXPECT_TRUE(lines.front().contains(": update refused (3002): ")) << lines.front().toStdString();
        EXPECT_FALSE(lines.front().contains(QFile::encodeName(root.path()))) << lines.front().toStdString();
        EXPECT_TRUE(delegate.events.contains("downloaded 2")) << "the signature check let it through";
        EXPECT_EQ(installedTree(), before);
        EXPECT_TRUE(nothingLeftBehind());
        EXPECT_EQ(readFile(root.filePath("sibling/secret")), "secret");
        // `../x` and `share/../../x` both lead one level above the root of the archive, so a file
        // that got out would show up as `x` in the test's folder.
        EXPECT_FALSE(QFileInfo::exists(root.filePath("x")));
        EXPECT_EQ(quits, 0);
    }
}

// One byte every 20 s is never idle long enough for the idle limit: only the limit on the
// whole exchange ends it (for the download, scaled with the declared length).
TEST_F(SoftwareUpdaterEndToEnd, TransfersThatTrickleOrRunOverTheirCeilingEnd) {
    const QByteArray bytes = versionArchive("2").bytes();
    struct Case {
        const char* name;
        const char* path;
        // Filled by position: status, body, headers, whether the answer is held back for good, and
        // the pause between bytes in milliseconds.
        Route answer;
        int code;
    } cases[] = {
        {"download trickles", "/app.tar.gz", {200, bytes, {}, false, 20'000}, SoftwareUpdateError::downloadFailed},
        {"feed trickles",
         "/feed.json",
         {200, QByteArray(100, ' '), {}, false, 20'000},
         SoftwareUpdateError::feedUnreachable},
        {"feed over its ceiling",
         "/feed.json",
         {200, QByteArray(UpdateFeed::maximumFeedSize + 1, ' ')},
         SoftwareUpdateError::feedInvalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delegate = RecordingDelegate();
        publish(bytes, "2");
        // Comes after publish(), which sets up working answers, and replaces just the one that
        // this case is about.
        route(c.path, c.answer);
        auto env = environment();
        env.feedTimeout = std::chrono::seconds(2);
        env.downloadGrace = std::chrono::seconds(2);
        // The part of the download limit that grows with the length becomes tiny: at 1 GiB per
        // second an archive of 1 MiB adds about 1 ms. What remains is the grace of 2 s, so the
        // trickling download ends within the test's patience.
        env.slowestDownloadRate = qint64(1) << 30;
        SoftwareUpdater updater(env, windows, &delegate);
        ASSERT_EQ(updater.start(), std::nullopt);
        check(updater);
        ASSERT_TRUE(delegate.lastError);
        EXPECT_EQ(delegate.lastError->code, c.code);
        EXPECT_FALSE(delegate.events.contains("downloaded 2"));
        expectInstalledVersion("1");
        EXPECT_TRUE(nothingLeftBehind());
    }
}

TEST_F(SoftwareUpdaterEndToEnd, HandsTheNewVersionToTheHelperAtOnceWhenNotPostponed) {
    publish(versionArchive("2").bytes(), "2");
    oldProcessId = 0; // the helper refuses it at once: the relaunch is proven elsewhere
    auto updater = startedUpdater();
    check(*updater);
    EXPECT_EQ(delegate.events, (QStringList{"found 2", "downloaded 2", "not postponed", "will install 2", "finished"}));
    EXPECT_EQ(windows.shown, (QStringList{"found 2", "downloading", "ready", "installing"}));
    expectInstalledVersion("1");
    EXPECT_EQ(stagedVersion(), "2");
    // The cycle is over once the helper has the new version, unlike a held installation, which
    // keeps checks blocked.
    EXPECT_TRUE(updater->canCheckForUpdates());
}

// Each case arranges one fault or one answer of the user and names the code the cycle has to end
// with. The loop then asks the same of all of them: version 1 still in place, no quit, nothing
// left behind and an updater that can check again.
TEST_F(SoftwareUpdaterEndToEnd, RefusedUpdatesLeaveTheInstalledCopyUntouched) {
    struct Case {
        const char* name;
        // Runs before the environment is built, so a case can still change the timeout, the
        // server's answers and the windows.
        std::function<void(SoftwareUpdaterEndToEnd&)> arrange;
        int code;
    } cases[] = {
        {"tampered archive",
         [](SoftwareUpdaterEndToEnd& t) {
             QByteArray bytes = versionArchive("2").bytes();
             // Signed before the change. One flipped bit keeps the length the same, so the size
             // check has nothing to object to and the signature has to catch it.
             const QByteArray signature = t.key.sign(bytes);
             bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x01);
             // The callback edits the feed item that publish() has made. Here it replaces the
             // signature of the changed bytes, which would match, with that of the untouched
             // archive.
             t.publish(bytes, "2",
                       [&](QJsonObject& item) { item.insert("signature", QString::fromLatin1(signature.toBase64())); });
         },
         SoftwareUpdateError::signatureInvalid},
        {"signed by another key",
         [](SoftwareUpdaterEndToEnd& t) {
             const QByteArray bytes = versionArchive("2").bytes();
             // The archive and its signature fit each other, but the key is not the one the
             // installed app knows.
             TestSigningKey other;
             t.publish(bytes, "2", [&](QJsonObject& item) {
                 item.insert("signature", QString::fromLatin1(other.sign(bytes).toBase64()));
             });
         },
         SoftwareUpdateError::signatureInvalid},
        {"nothing newer", [](SoftwareUpdaterEndToEnd& t) { t.publish(versionArchive("1").bytes(), "1"); },
         SoftwareUpdateError::noUpdate},
        {"item over http",
         [](SoftwareUpdaterEndToEnd& t) {
             t.publish(versionArchive("2").bytes(), "2", [](QJsonObject& item) {
                 // Only the scheme changes, so the feed stays readable and the link itself is the
                 // reason to refuse. The cycle ends while the feed is judged, before any download.
                 item.insert("url", item.value("url").toString().replace("https://", "http://"));
             });
         },
         SoftwareUpdateError::feedInvalid},
        {"download redirected to http",
         [](SoftwareUpdaterEndToEnd& t) {
             const QByteArray bytes = versionArchive("2").bytes();
             t.publish(bytes, "2");
             // The feed names an https link and only the server's answer leads to http, so this
             // surfaces during the download and ends with downloadFailed, not feedInvalid.
             t.route("/app.tar.gz", {302, {}, {{"Location", "http://127.0.0.1:1/app.tar.gz"}}});
         },
         SoftwareUpdateError::downloadFailed},
        {"download missing",
         [](SoftwareUpdaterEndToEnd& t) {
             t.publish(versionArchive("2").bytes(), "2");
             t.route("/app.tar.gz", {404, "gone"});
         },
         SoftwareUpdateError::downloadFailed},
        {"archive shorter than announced",
         [](SoftwareUpdaterEndToEnd& t) {
             const QByteArray bytes = versionArchive("2").bytes();
             // An archive of n bytes is announced as n + 10, so the transfer ends 10 bytes short.
             // The signature still fits the bytes, which leaves the length as the only difference.
             t.publish(bytes, "2", [&](QJsonObject& item) { item.insert("length", bytes.size() + 10); });
         },
         SoftwareUpdateError::sizeMismatch},
        {"archive longer than announced",
         [](SoftwareUpdaterEndToEnd& t) {
             const QByteArray bytes = versionArchive("2").bytes();
             // Announced as n - 10, so more arrives than the feed declared.
             t.publish(bytes, "2", [&](QJsonObject& item) { item.insert("length", bytes.size() - 10); });
         },
         SoftwareUpdateError::sizeMismatch},
        {"feed stalls",
         [](SoftwareUpdaterEndToEnd& t) {
             t.idleTimeout = 2000; // long enough for every answer that does come on a loaded machine
             t.route("/feed.json", {200, {}, {}, true});
         },
         SoftwareUpdateError::feedUnreachable},
        {"download stalls",
         [](SoftwareUpdaterEndToEnd& t) {
             t.idleTimeout = 2000; // long enough for every answer that does come on a loaded machine
             const QByteArray bytes = versionArchive("2").bytes();
             t.publish(bytes, "2");
             t.route("/app.tar.gz", {200, bytes, {}, true});
         },
         SoftwareUpdateError::downloadFailed},
        {"feed is not JSON",
         [](SoftwareUpdaterEndToEnd& t) {
             t.route("/feed.json", {200, "<html>"});
         },
         SoftwareUpdateError::feedInvalid},
        {"archive holds ../x",
         [](SoftwareUpdaterEndToEnd& t) { t.publish(versionArchive("2").file("../x", "escaped").bytes(), "2"); },
         SoftwareUpdateError::stagedBundleInvalid},
        {"archive holds an absolute symlink",
         [](SoftwareUpdaterEndToEnd& t) {
             t.publish(versionArchive("2").add({"etc", TestArchive::Kind::symlink, "/etc"}).bytes(), "2");
         },
         SoftwareUpdateError::stagedBundleInvalid},
        {"archive holds another version",
         [](SoftwareUpdaterEndToEnd& t) { t.publish(versionArchive("3").bytes(), "2"); },
         SoftwareUpdateError::stagedBundleInvalid},
        {"archive holds another app",
         [](SoftwareUpdaterEndToEnd& t) { t.publish(versionArchive("2", "org.example.other").bytes(), "2"); },
         SoftwareUpdateError::stagedBundleInvalid},
        {"archive lacks the program",
         [](SoftwareUpdaterEndToEnd& t) {
             // Built from an empty archive instead of versionArchive(). The description has the
             // right version, and the program it should come with is absent.
             TestArchive archive;
             archive.file("Info.json", infoJson("2"));
             t.publish(archive.bytes(), "2");
         },
         SoftwareUpdateError::stagedBundleInvalid},
        {"installation put off",
         [](SoftwareUpdaterEndToEnd& t) {
             t.publish(versionArchive("2").bytes(), "2");
             // Putting the installation off and closing the prompt, as in the next case, both stop
             // the update but end with different codes.
             t.windows.ready = UpdateWindows::ReadyChoice::later;
         },
         SoftwareUpdateError::deferredByUser},
        {"ready prompt closed",
         [](SoftwareUpdaterEndToEnd& t) {
             t.publish(versionArchive("2").bytes(), "2");
             t.windows.ready = UpdateWindows::ReadyChoice::dismissed;
         },
         SoftwareUpdateError::cancelledByUser},
        {"install folder shared with other programs",
         [](SoftwareUpdaterEndToEnd& t) {
             t.publish(versionArchive("2").bytes(), "2");
             // The update replaces the folder as a whole, which would take a foreign file with it,
             // so a folder holding one is refused.
             testing::writeFile(t.app + "/other-tool", "#!/bin/sh\n");
         },
         SoftwareUpdateError::installFailed},
        {"relaunch helper missing",
         [](SoftwareUpdaterEndToEnd& t) {
             t.publish(versionArchive("2").bytes(), "2");
             // Only a flag, because the environment that holds the helper's path does not exist
             // yet. The loop changes the path once it does.
             t.helperMissing = true;
         },
         SoftwareUpdateError::installFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delegate = RecordingDelegate();
        windows = testing::ScriptedWindows();
        // Undoes what an earlier case changed. The feed answers 404 until the case sets its own,
        // so a case that forgets to publish cannot run on the feed of the one before.
        idleTimeout = 30'000;
        helperMissing = false;
        route("/feed.json", {404, {}});
        c.arrange(*this);
        auto env = environment();
        if (helperMissing) env.relaunchHelperPath = root.filePath("no-such-helper");
        SoftwareUpdater updater(env, windows, &delegate);
        ASSERT_EQ(updater.start(), std::nullopt);
        testing::StandardErrorCapture standardError;
        check(updater);
        ASSERT_TRUE(delegate.lastError);
        EXPECT_EQ(delegate.lastError->code, c.code);
        // Answers (nothing newer, not now) are no failures; every failure is one line.
        const bool answer = c.code == SoftwareUpdateError::noUpdate || c.code == SoftwareUpdateError::deferredByUser ||
                            c.code == SoftwareUpdateError::cancelledByUser;
        const QByteArray lines = standardError.text();
        EXPECT_EQ(lines.count('\n'), answer ? 0 : 1) << lines.toStdString();
        // For a refused archive, code 3002, the line has to contain " (3002): ".
        EXPECT_TRUE(answer || lines.contains(QStringLiteral(" (%1): ").arg(c.code).toUtf8())) << lines.toStdString();
        EXPECT_FALSE(lines.contains(QFile::encodeName(root.path()))) << lines.toStdString();
        if (std::string(c.name) == "item over http") {
            EXPECT_EQ(windows.errors, QStringList{"The update feed offers no usable download."});
        }
        EXPECT_TRUE(delegate.events.contains(QStringLiteral("aborted %1").arg(c.code)));
        // Relies on the order of the codes: stagedBundleInvalid and those above it belong to steps
        // after the archive was accepted, so "downloaded 2" must be among the events. Lower ones,
        // such as signatureInvalid, end the cycle before that event. A new code has to keep to
        // this order.
        const bool verified = c.code >= SoftwareUpdateError::stagedBundleInvalid;
        // The absent helper is noticed after the installation was announced, the shared folder
        // before it, although both end with installFailed.
        EXPECT_EQ(delegate.events.contains("will install 2"), std::string(c.name) == "relaunch helper missing");
        EXPECT_EQ(delegate.events.contains("downloaded 2"), verified);
        expectInstalledVersion("1");
        EXPECT_EQ(readFile(app + "/payload"), payload("1"));
        // Takes away the foreign file, or the next case would be refused for the shared folder
        // instead of its own reason.
        QFile::remove(app + "/other-tool");
        EXPECT_FALSE(QFileInfo::exists(root.filePath("x")));
        EXPECT_EQ(quits, 0);
        EXPECT_TRUE(nothingLeftBehind());
        EXPECT_TRUE(updater.canCheckForUpdates());
    }
}

TEST_F(SoftwareUpdaterEndToEnd, CheckWaitingForASlowServerShowsItIsCheckingAndCanBeCancelled) {
    route("/feed.json", {200, {}, {}, true}); // never answers
    auto env = environment();
    // Replaces the test bed's delay with the default of a plain environment. The assertion on 1 s
    // ties that default to the 1000 ms measured below.
    env.checkingWindowDelay = SoftwareUpdateEnvironment().checkingWindowDelay;
    ASSERT_EQ(env.checkingWindowDelay, std::chrono::seconds(1));
    SoftwareUpdater updater(env, windows, &delegate);
    ASSERT_EQ(updater.start(), std::nullopt);
    QElapsedTimer waited;
    waited.start();
    updater.checkForUpdates();
    ASSERT_TRUE(waitUntil([&] { return windows.shown.contains("checking"); }));
    EXPECT_GE(waited.elapsed(), 1000);
    windows.cancel();
    ASSERT_TRUE(waitUntil([&] { return delegate.cycles == 1; }));
    EXPECT_EQ(delegate.lastError, std::nullopt);
    EXPECT_EQ(windows.shown, QStringList{"checking"}); // no error, no "up to date"
    EXPECT_TRUE(updater.canCheckForUpdates());
}

// A signed archive of a few megabytes that unpacks to 5 GiB of zeros: checking it takes
// seconds, all of them off the UI thread, and Cancel ends it at once.
TEST_F(SoftwareUpdaterEndToEnd, ArchiveCheckLeavesTheWindowAnsweringAndCancelStopsIt) {
    constexpr qint64 gibibyte = qint64(1) << 30;
    // The sizes add up to 2 + 2 + 1 = 5 GiB. Zeros compress to very little, so the transfer is
    // short while the unpacking still has to produce every byte.
    publish(TestArchive::zeroFilled({{"a", 2 * gibibyte}, {"b", 2 * gibibyte}, {"c", gibibyte}}), "2");
    SoftwareUpdater updater(environment(), windows, &delegate);
    ASSERT_EQ(updater.start(), std::nullopt);
    updater.checkForUpdates();
    // This event comes before the unpacking, so the measurement starts as the long part of the
    // check begins.
    ASSERT_TRUE(waitUntil([&] { return delegate.events.contains("downloaded 2"); }));

    // The UI thread's timer keeps its pace while the worker inflates.
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 worstGap = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        // The gap is the time since the previous tick. With a timer of 10 ms, a UI thread blocked
        // for 300 ms shows up here as a gap of about 300.
        worstGap = std::max(worstGap, clock.elapsed() - last);
        last = clock.elapsed();
    });
    tick.start(10);
    // Runs the event loop while it waits. A plain sleep would keep the timer from firing at all
    // and leave `worstGap` at 0.
    QTest::qWait(1500);
    // This and the next line show that there is work to cancel: the cycle is open and unpacked
    // files are on the disk. Otherwise the times below would prove nothing.
    ASSERT_EQ(delegate.cycles, 0) << "the check ended before it could be cancelled";
    ASSERT_FALSE(nothingLeftBehind()) << "nothing is being unpacked";
    EXPECT_LT(worstGap, 100);

    QElapsedTimer cancelled;
    cancelled.start();
    windows.cancel();
    // The 5 s only keep a hang from lasting. The real bounds are the 200 ms checked below against
    // the measured times.
    ASSERT_TRUE(waitUntil([&] { return delegate.cycles == 1; }, 5000));
    const qint64 cycleEnded = cancelled.elapsed();
    ASSERT_TRUE(waitUntil([&] { return nothingLeftBehind(); }, 5000));
    // The cycle may end before the worker has stopped and its files are gone, so the two are timed
    // apart, both from the moment of the cancel.
    const qint64 workerStopped = cancelled.elapsed();
    RecordProperty("worstTimerGapMs", static_cast<int>(worstGap));
    RecordProperty("cancelToCycleEndMs", static_cast<int>(cycleEnded));
    RecordProperty("cancelToWorkerStopMs", static_cast<int>(workerStopped));
    EXPECT_LE(cycleEnded, 200);
    EXPECT_LE(workerStopped, 200) << "the worker went on unpacking";
    EXPECT_EQ(delegate.lastError, std::nullopt);
    // Checked a second time because the timer went on running through the cancel. A UI thread that
    // waited for the worker to stop would show up here.
    EXPECT_LT(worstGap, 100);
    expectInstalledVersion("1");
}

TEST_F(SoftwareUpdaterEndToEnd, UserCheckShowsUpToDateAndTheFeedRequestCarriesNothingElse) {
    publish(versionArchive("1").bytes(), "1");
    auto updater = startedUpdater();
    check(*updater);
    EXPECT_EQ(windows.shown, QStringList{"up to date"});
    // The feed offers the version already installed, so no archive is requested.
    ASSERT_EQ(server.requests().size(), 1);
    const auto& request = server.requests().front();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.target, "/feed.json");
    EXPECT_TRUE(request.body.isEmpty());
    EXPECT_EQ(request.headerCount("Cookie"), 0);
    EXPECT_EQ(request.headerCount("Authorization"), 0);
}

TEST_F(SoftwareUpdaterEndToEnd, FeedAndDownloadCarryOnlyTheHeadersTheyNeed) {
    // When LANG asks for German, the system locale really has to be German. A locale that is not
    // installed would otherwise let the header checks run under a different one unnoticed.
    if (qEnvironmentVariable("LANG").startsWith(u"de_DE")) {
        ASSERT_EQ(test::systemLocaleName(), "de_DE");
    }
    // The space in the name must not reach the User-Agent header: "Quarno Tirel" with version "1"
    // has to become "QuarnoTirel/1".
    const test::ApplicationIdentity identity(QStringLiteral("Quarno Tirel"), QStringLiteral("1"));
    publish(versionArchive("2").bytes(), "2");
    // Stops the cycle at the last prompt, so both requests have been made and nothing is handed to
    // the helper.
    windows.ready = UpdateWindows::ReadyChoice::later;
    auto updater = startedUpdater();
    check(*updater);
    EXPECT_TRUE(delegate.events.contains("downloaded 2"));
    ASSERT_EQ(server.requests().size(), 2); // the feed, then the archive
    for (const auto& request : server.requests()) {
        EXPECT_EQ(request.method, "GET");
        // No Accept-Encoding: the archive is kept byte for byte and nothing here decodes.
        EXPECT_EQ(request.headerNames(), (QList<QByteArray>{"host", "user-agent"})) << request.target.toStdString();
        EXPECT_EQ(request.header("User-Agent"), "QuarnoTirel/1");
    }
}

TEST_F(SoftwareUpdaterEndToEnd, SkippedVersionIsNotOfferedByScheduledChecks) {
    publish(versionArchive("2").bytes(), "2");
    windows.found = UpdateWindows::FoundChoice::skip;
    auto updater = startedUpdater();
    check(*updater);
    // A skip ends the cycle without an error, and the archive is never downloaded.
    EXPECT_EQ(delegate.events, (QStringList{"found 2", "finished"}));

    // The feed still offers version 2, but the skip is remembered, so the scheduled check ends
    // with noUpdate as if nothing newer were there.
    updater->checkOnSchedule();
    ASSERT_TRUE(waitUntil([&] { return delegate.cycles == 2; }));
    EXPECT_EQ(delegate.lastError->code, SoftwareUpdateError::noUpdate);
    EXPECT_EQ(windows.shown, QStringList{"found 2"}); // quiet: no "up to date" for a scheduled check
}

TEST_F(SoftwareUpdaterEndToEnd, ScheduledCheckWithAutomaticDownloadsAsksOnlyBeforeInstalling) {
    publish(versionArchive("2").bytes(), "2");
    windows.ready = UpdateWindows::ReadyChoice::later;
    auto env = environment();
    // With no delay the first scheduled check begins once the event loop runs. The test never asks
    // for a check itself.
    env.firstScheduledCheck = std::chrono::milliseconds(0);
    SoftwareUpdater updater(env, windows, &delegate);
    updater.setAutomaticChecks(true);
    updater.setAutomaticDownloads(true);
    ASSERT_EQ(updater.start(), std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return delegate.cycles == 1; }));
    EXPECT_EQ(delegate.events, (QStringList{"found 2", "downloaded 2", "aborted 4008", "finished 4008"}));
    // With automatic downloads neither the offer nor the progress is shown; the first window is
    // the question before the installation.
    EXPECT_EQ(windows.shown, QStringList{"ready"});
    // The setter also has to store the choice, so that it lasts beyond this updater.
    EXPECT_TRUE(settings->boolValue(SoftwareUpdater::automaticChecksKey).value_or(false));
    EXPECT_TRUE(nothingLeftBehind());
}

// Windows that let the user cancel the download as soon as it starts.
class CancellingWindows : public testing::ScriptedWindows {
public:
    void showDownloadStarted(const UpdateItem&, std::function<void()> stop) override {
        // Queued instead of called directly, so the stop arrives after the updater's own call to
        // this method has returned, as a user's click would.
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(stop), Qt::QueuedConnection);
    }
};

TEST_F(SoftwareUpdaterEndToEnd, CancelledDownloadEndsTheCycleWithoutAnError) {
    publish(versionArchive("2").bytes(), "2");
    route("/app.tar.gz", {200, {}, {}, true}); // never arrives
    CancellingWindows cancelling;
    SoftwareUpdater updater(environment(), cancelling, &delegate);
    ASSERT_EQ(updater.start(), std::nullopt);
    updater.checkForUpdates();
    ASSERT_TRUE(waitUntil([&] { return delegate.cycles == 1; }));
    // Neither "aborted" nor "downloaded 2" appears: a cancelled download counts as an ordinary
    // end.
    EXPECT_EQ(delegate.events, (QStringList{"found 2", "finished"}));
    EXPECT_TRUE(nothingLeftBehind());
    EXPECT_TRUE(updater.canCheckForUpdates());
}

// The standard windows, answered by clicking their buttons.
TEST_F(SoftwareUpdaterEndToEnd, StandardWindowsLeadFromTheOfferToTheInstallation) {
    publish(versionArchive("2").bytes(), "2");
    StandardUpdateWindows standard(QStringLiteral("quarno Tirel"));
    SoftwareUpdater updater(environment(), standard, &delegate);
    ASSERT_EQ(updater.start(), std::nullopt);
    // Waits until a visible button with this text is in the current window, then clicks it. The
    // window is looked up again on each poll, since it changes as the cycle moves on. Gives false
    // when the button never appears.
    auto click = [&](const QString& title) {
        QPushButton* found = nullptr;
        const bool shown = waitUntil([&] {
            if (!standard.currentWindow()) return false;
            for (auto* button : standard.currentWindow()->findChildren<QPushButton*>())
                if (button->text() == title && button->isVisible()) found = button;
            return found != nullptr;
        });
        // Clicked after the wait and not inside the poll, because a click can replace the window
        // whose buttons are being walked through.
        if (found) found->click();
        return shown;
    };
    updater.checkForUpdates();
    ASSERT_TRUE(click(QStringLiteral("Install Update")));
    ASSERT_TRUE(click(QStringLiteral("Install and Relaunch")));
    ASSERT_TRUE(waitUntil([&] { return delegate.cycles == 1; }));
    EXPECT_EQ(delegate.events, (QStringList{"found 2", "downloaded 2", "not postponed", "will install 2", "finished"}));
    EXPECT_EQ(stagedVersion(), "2");
    EXPECT_EQ(quits, 1);
}

TEST_F(SoftwareUpdaterEndToEnd, StartRefusesWhatCannotBeUpdated) {
    // Each edit breaks one thing in an environment that works otherwise. In the last case the
    // cache path runs through Info.json, a plain file, so no folder can be created below it.
    struct Case {
        const char* name;
        std::function<void(SoftwareUpdateEnvironment&)> edit;
    } cases[] = {
        {"no feed",
         [](SoftwareUpdateEnvironment& e) {
             QJsonObject keys = QJsonDocument::fromJson(readFile(e.installPath + "/Info.json")).object();
             // The public key is carried over, so the refusal is due to the feed and not to a key
             // that is absent as well.
             keys.insert(BundleInfo::updatePublicKeyKey, e.bundle.string(BundleInfo::updatePublicKeyKey).value_or(""));
             e.bundle = BundleInfo(keys, e.installPath);
         }},
        {"no build number",
         [](SoftwareUpdateEnvironment& e) {
             QJsonObject keys{{BundleInfo::identifierKey, testing::testIdentifier}};
             // The description is put together from the identifier, the feed and the key, which
             // leaves the build number as the one thing it lacks.
             keys.insert(BundleInfo::updateFeedKey, *e.bundle.string(BundleInfo::updateFeedKey));
             keys.insert(BundleInfo::updatePublicKeyKey, *e.bundle.string(BundleInfo::updatePublicKeyKey));
             e.bundle = BundleInfo(keys, e.installPath);
         }},
        {"installed by the system", [](SoftwareUpdateEnvironment& e) { e.installPath = "/usr/bin"; }},
        {"install folder missing", [](SoftwareUpdateEnvironment& e) { e.installPath += "-missing"; }},
        {"cache folder cannot be made",
         [](SoftwareUpdateEnvironment& e) { e.cacheFolder = e.installPath + "/Info.json/cache"; }},
    };
    for (const Case& c : cases) {
        auto env = environment();
        c.edit(env);
        SoftwareUpdater updater(env, windows, &delegate);
        const auto error = updater.start();
        ASSERT_TRUE(error) << c.name;
        EXPECT_FALSE(error->localizedDescription.isEmpty()) << c.name;
        EXPECT_FALSE(updater.canCheckForUpdates()) << c.name;
        // Asked for although checks are refused: after a failed start the call must not reach the
        // server.
        updater.checkForUpdates();
        EXPECT_TRUE(server.requests().isEmpty()) << c.name;
    }
}

} // namespace
} // namespace quarno
