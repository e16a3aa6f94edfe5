// The real program, installed per user in a temporary home, updates itself from a loopback
// HTTPS server: "Check for Updates…" from the tray menu, the offer and the installation
// accepted with the keyboard, as a user would.

#include "QuarnoTestSupport/HttpsTestServer.h"
#include "UpdateTestSupport/TestCrypto.h"
#include "UpdateTestSupport/UpdateTestBed.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <signal.h>
#include <cstdio>

namespace quarno {
namespace {

using testing::readFile;
using testing::waitUntil;
using testing::writeFile;

constexpr int patience = 60'000; // an app start under a loaded sanitizer build is slow

// Returns the trimmed output, or nothing if the tool can't start or takes longer than ten seconds.
// The exit code is not looked at, so callers read an empty answer as "no such window" and poll
// again.
QString xdotool(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(10'000)) return {};
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// xdotool takes the name as a regular expression, so the anchors keep out windows whose title
// merely contains it. An empty answer gives an empty list, not a list with one empty id.
QStringList visibleWindows(const QString& name) {
    return xdotool({"search", "--onlyvisible", "--name", "^" + name + "$"}).split(u'\n', Qt::SkipEmptyParts);
}

// Process ids whose program is `program` (the updater replaces the running app with a
// process this test did not start).
QList<qint64> processesOf(const QString& program) {
    QList<qint64> found;
    for (const QFileInfo& entry : QDir("/proc").entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // /proc also holds folders such as "sys"; those with a number for a name are the
        // processes.
        bool numeric = false;
        const qint64 pid = entry.fileName().toLongLong(&numeric);
        // The link names the resolved path of the running file, so `program` must be canonical as
        // well. On Linux it follows a renamed folder, so an app still running from a folder that
        // was moved aside does not count. An unreadable link has an empty target and matches no
        // real path.
        if (numeric && QFileInfo(entry.filePath() + "/exe").symLinkTarget() == program) found << pid;
    }
    return found;
}

// Whether the process keeps HUP, INT or TERM blocked, which every program it starts would inherit.
bool blocksStopSignals(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    // A process that has ended has no status file and counts as not blocking.
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("SigBlk:")) continue;
        const quint64 blocked = line.mid(7).trimmed().toULongLong(nullptr, 16);
        // The mask is hexadecimal, with signal n at bit n - 1. On Linux HUP is 1, INT is 2 and
        // TERM is 15, so `stops` is 0x1 | 0x2 | 0x4000 = 0x4003, and a process showing
        // 0000000000004000 blocks TERM.
        const quint64 stops = (1ull << (SIGHUP - 1)) | (1ull << (SIGINT - 1)) | (1ull << (SIGTERM - 1));
        return (blocked & stops) != 0;
    }
    return false;
}

// The relaunch helper the app in `folder` started, or 0.
qint64 helperOf(const QString& folder) {
    // /proc gives command lines as raw bytes, so the path is encoded as a file name before
    // comparing.
    const QByteArray helper = QFile::encodeName(folder + "/quarno-relaunch");
    for (const QFileInfo& entry : QDir("/proc").entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Arguments are separated by NUL bytes. The first must be the helper's full path, which
        // tells it from a helper of another installation.
        if (readFile(entry.filePath() + "/cmdline").split('\0').value(0) == helper)
            return entry.fileName().toLongLong();
    }
    return 0;
}

// A child of `parent`, or 0.
qint64 childOf(qint64 parent) {
    for (const QFileInfo& entry : QDir("/proc").entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QByteArray stat = readFile(entry.filePath() + "/stat");
        // The program name stands in brackets and may itself contain spaces or brackets, so
        // parsing starts behind the last ')'. From "12 (a b) S 7 1" this leaves "S 7 1": field 0
        // is the state and field 1 the parent, 7. Empty content gives a single field and is passed
        // over.
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toLongLong() == parent) return entry.fileName().toLongLong();
    }
    return 0;
}

// Installs the built program into a temporary home and plays the usage service, the update feed
// and the download server for it. The tests follow the app from outside: through the usage events
// the server receives, its log, /proc and its windows. A test publishes build 2, starts the app,
// waits for its opened event and then runs the update; until something is published the feed is
// empty.
class InstalledAppUpdate : public ::testing::Test {
public:
    void SetUp() override {
        prefix = home.filePath(".local");
        folder = prefix + "/lib/quarno-tirel";
        QProcess install;
        install.start(QStringLiteral(QUARNO_CMAKE_COMMAND),
                      {"--install", QStringLiteral(QUARNO_BUILD_TREE), "--prefix", prefix, "--strip"});
        // A fatal failure here keeps the test body from running, but TearDown still runs.
        ASSERT_TRUE(install.waitForFinished(120'000));
        ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
        // processesOf compares with resolved paths, so links in the temporary path must be
        // resolved here. The result is empty if the program was not installed, which the next line
        // catches.
        program = QFileInfo(folder + "/quarno-tirel").canonicalFilePath();
        ASSERT_FALSE(program.isEmpty());

        // The authorities behind the test server's certificate go into a file that startApp names
        // in SSL_CERT_FILE, so that the app can verify the server.
        QByteArray authorities;
        for (const QSslCertificate& certificate : test::HttpsTestServer::authorities())
            authorities += certificate.toPem();
        writeFile(home.filePath("ca.pem"), authorities);
        QDir().mkpath(home.filePath("run"));
        // The XDG specification demands that the runtime directory is accessible to its owner
        // alone.
        QFile::setPermissions(home.filePath("run"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Has to follow the installation, which puts Info.json in place. As build 1 the program
        // sees the published build 2 as newer.
        writeInfo(folder, "1");

        server.setHandler([this](const test::HttpsTestServer::Request& request) {
            if (request.target == "/usage/v1/events") {
                const QJsonObject event = QJsonDocument::fromJson(request.body).object();
                // Kept as name and release, for example "app.opened 0.1.0+1", which is the form
                // the tests pass to count().
                events << event.value("name").toString() + " " + event.value("release").toString();
                return test::HttpsTestServer::Response{200, {}, {}};
            }
            // The feed is read when the request comes, so publishBuild2 can fill it after this
            // handler is set.
            if (request.target == "/feed.json") return test::HttpsTestServer::Response{200, {}, feed};
            // The archive is held back until the test has seen the download window;
            // runCheckForUpdatesAndAccept releases it.
            if (request.target == "/app.tar.gz") return test::HttpsTestServer::Response::hold();
            return test::HttpsTestServer::Response{404, {}, "not found"};
        });
    }

    void TearDown() override {
        if (HasFailure())
            std::fprintf(stderr, "usage events: %s\napp output:\n%s\n", qPrintable(events.join(", ")),
                         readFile(home.filePath("app.log")).constData());
        // The app runs detached and may have been replaced by a process this test never started,
        // so it is found by its path. Waiting for its end matters because the temporary home is
        // removed with the fixture.
        for (const qint64 pid : processesOf(program)) ::kill(static_cast<pid_t>(pid), SIGTERM);
        waitUntil([&] { return processesOf(program).isEmpty(); }, 10'000);
    }

    // The installed program's information, pointed at the test server, as build `version`.
    void writeInfo(const QString& programFolder, const QString& version) {
        // The existing file is read and a few keys replaced, so its other entries survive. The
        // public key belongs to the key that signs the archive in publishBuild2.
        QJsonObject info = QJsonDocument::fromJson(readFile(programFolder + "/Info.json")).object();
        info.insert("CFBundleVersion", version);
        info.insert("QuarnoUpdateFeedURL", server.url("/feed.json"));
        info.insert("QuarnoUpdatePublicKey", key.publicKeyBase64());
        info.insert("QuarnoNorbelEndpoint", server.url("/usage"));
        info.insert("QuarnoNorbelKey", "test-key");
        writeFile(programFolder + "/Info.json", QJsonDocument(info).toJson());
    }

    // Build 2: the installed program folder with its build number raised (the build number
    // lives in Info.json alone), `edit` applied, packed as the app ships its updates.
    void publishBuild2(const std::function<void(const QString&)>& edit = {}) {
        const QString next = work.filePath("next");
        QDir().mkpath(next);
        // Copies the files directly in the folder and no subfolders, so this relies on the
        // installed program folder being flat.
        for (const QString& name : QDir(folder).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(folder + "/" + name, next + "/" + name));
        writeInfo(next, "2");
        // Runs before packing and signing, so a build whose program was swapped still carries a
        // matching signature and length.
        if (edit) edit(next);
        QProcess tar;
        // Packs the content of the folder and not the folder itself, so the entries start at "./".
        tar.start("tar", {"--format=posix", "-czf", work.filePath("app.tar.gz"), "-C", next, "."});
        ASSERT_TRUE(tar.waitForFinished(60'000));
        ASSERT_EQ(tar.exitCode(), 0);
        archive = readFile(work.filePath("app.tar.gz"));
        // Length and signature belong to exactly these bytes. An archive packed again would need
        // both computed anew.
        const QJsonObject item{{"version", "2"},
                               {"shortVersion", "0.1.0"},
                               {"url", server.url("/app.tar.gz")},
                               {"length", archive.size()},
                               {"signature", QString::fromLatin1(key.sign(archive).toBase64())},
                               {"notes", "Build 2."}};
        feed = QJsonDocument(QJsonObject{{"items", QJsonArray{item}}}).toJson();
    }

    void startApp() {
        QProcess app;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("QT_QPA_PLATFORM"); // the test's own offscreen setting
        // Without these variables, programs that follow the XDG rules fall back to folders below
        // HOME, here the temporary one. Inherited values would lead the app to the settings of
        // whoever runs the tests.
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
            environment.remove(name);
        environment.insert("HOME", home.path());
        environment.insert("XDG_RUNTIME_DIR", home.filePath("run"));
        environment.insert("SSL_CERT_FILE", home.filePath("ca.pem"));
        app.setProcessEnvironment(environment);
        app.setProgram(prefix + "/bin/quarno-tirel");
        // Both streams are appended to one log, so output from several starts adds up and logLines
        // counts over the whole test.
        app.setStandardOutputFile(home.filePath("app.log"), QIODevice::Append);
        app.setStandardErrorFile(home.filePath("app.log"), QIODevice::Append);
        // Detached, because the app must go on running when this local QProcess is destroyed at
        // the end of the function.
        ASSERT_TRUE(app.startDetached());
    }

    // Matches whole entries: asking for "app.opened 0.1.0+1" does not count "app.opened 0.1.0+2".
    int count(const QString& event) const { return static_cast<int>(events.count(event)); }
    // Counts occurrences of the text in the log so far, so a part of a message is enough to find
    // it.
    int logLines(const QByteArray& text) const {
        return static_cast<int>(readFile(home.filePath("app.log")).count(text));
    }

    // Waits until the process is gone, so that a following startApp does not meet an app that is
    // still running.
    void stopApp() {
        for (const qint64 pid : processesOf(program)) ::kill(static_cast<pid_t>(pid), SIGTERM);
        ASSERT_TRUE(waitUntil([&] { return processesOf(program).isEmpty(); }, patience));
    }

    // The tray menu's first item, then the offer and the installation, each accepted with
    // Return, the way a keyboard user answers them.
    void runCheckForUpdatesAndAccept() {
        QString tray;
        ASSERT_TRUE(waitUntil(
            [&] {
                const QString windows = xdotool({"search", "--onlyvisible", "--classname", "quarno-tirel"});
                for (const QString& window : windows.split(u'\n', Qt::SkipEmptyParts)) {
                    const QString geometry = xdotool({"getwindowgeometry", "--shell", window});
                    const qsizetype at = geometry.indexOf("WIDTH=");
                    // The tray icon is told from the app's other windows by its size: less than
                    // 100 pixels wide. From a line "WIDTH=24" the text behind the six characters
                    // "WIDTH=" is read as 24.
                    if (at >= 0 && geometry.mid(at + 6).section(u'\n', 0, 0).toInt() < 100) tray = window;
                }
                return !tray.isEmpty();
            },
            patience))
            << "no tray icon";
        QStringList offer;
        // The app's visible windows: the tray menu is one of its own once it is up.
        const auto appWindows = [&] {
            return xdotool({"search", "--onlyvisible", "--classname", "quarno-tirel"})
                .split(u'\n', Qt::SkipEmptyParts)
                .size();
        };
        // A click on the tray may bring up no menu, so the whole sequence is tried up to three
        // times, until the offer is there.
        for (int attempt = 0; attempt < 3 && offer.isEmpty(); ++attempt) {
            const auto before = appWindows();
            xdotool({"mousemove", "--window", tray, "8", "8", "click", "1"});
            // The menu shows itself as one more window than just before the click. Without it no
            // keys are sent, since they would go to whatever window has the focus.
            if (!waitUntil([&] { return appWindows() > before; }, 10'000)) continue;
            xdotool({"key", "Down", "Return"});
            // The wait assigns `offer` at each poll. Its result can be ignored, because the loop
            // condition and the check after the loop look at the list itself.
            waitUntil([&] { return !(offer = visibleWindows("Software Update")).isEmpty(); }, 20'000);
        }
        ASSERT_FALSE(offer.isEmpty()) << "the check found nothing";
        // --sync waits until the window is active, so that Return reaches the offer and not the
        // window that had the focus before.
        xdotool({"windowactivate", "--sync", offer.front(), "key", "--clearmodifiers", "Return"});

        // The download waits at the server until its window is up, so the next window
        // is surely the one that asks to install.
        QStringList download;
        ASSERT_TRUE(waitUntil(
            [&] {
                download = visibleWindows("Software Update");
                // The offer, the download and the installation question share one title. A new
                // window is therefore found by removing the ids already seen.
                download.removeAll(offer.front());
                return server.heldCount() == 1 && !download.isEmpty();
            },
            patience))
            << "no download";
        // Released only now, with the download window's id known, so that id can be excluded in
        // the next search.
        server.releaseHeld({200, {}, archive});
        QStringList ready;
        ASSERT_TRUE(waitUntil(
            [&] {
                ready = visibleWindows("Software Update");
                ready.removeAll(offer.front());
                ready.removeAll(download.front());
                return !ready.isEmpty();
            },
            patience))
            << "not ready to install";
        // Returns once the key is sent and does not wait for the installation. The tests follow
        // the rest through events, files and processes.
        xdotool({"windowactivate", "--sync", ready.front(), "key", "--clearmodifiers", "Return"});
    }

    QString installedVersion() const {
        // Read from disk at each call, so it tells which build lies in the folder, not which one
        // is running.
        return QJsonDocument::fromJson(readFile(folder + "/Info.json")).object().value("CFBundleVersion").toString();
    }

    bool oldFolderLeft() const {
        // The name starts with a dot, so the folder is listed only with QDir::Hidden.
        return !QDir(prefix + "/lib").entryList({".quarno-tirel.update-*"}, QDir::Dirs | QDir::Hidden).isEmpty();
    }

    QTemporaryDir home;
    QTemporaryDir work;
    QString prefix;
    QString folder;
    QString program;
    test::HttpsTestServer server;
    testing::TestSigningKey key;
    QByteArray feed;
    QByteArray archive;
    // Never cleared during a test, so counts include earlier starts: a second launch of build 1
    // brings its opened event to 2.
    QStringList events;
};

TEST_F(InstalledAppUpdate, NewerBuildRunsFromTheSamePathAndTheOldFolderGoesOnceItConfirmed) {
    publishBuild2();
    startApp();
    // The opened event shows that the app is up and reaches the test server, before any keys are
    // sent to it.
    ASSERT_TRUE(waitUntil([&] { return count("app.opened 0.1.0+1") == 1; }, patience))
        << events.join(", ").toStdString();
    const QList<qint64> oldProcess = processesOf(program);
    ASSERT_EQ(oldProcess.size(), 1);
    // The app must leave the stop signals unblocked, both as started here and, checked again
    // below, as relaunched by the update.
    EXPECT_FALSE(blocksStopSignals(oldProcess.front()));

    runCheckForUpdatesAndAccept();
    ASSERT_TRUE(waitUntil([&] { return count("update.installed 0.1.0+2") == 1; }, patience))
        << events.join(", ").toStdString();
    EXPECT_EQ(count("app.opened 0.1.0+2"), 1);
    // Moved in place once it confirmed its start.
    EXPECT_TRUE(waitUntil([&] { return installedVersion() == "2"; }, patience));
    EXPECT_TRUE(waitUntil([&] { return !oldFolderLeft(); }, patience)) << "the replaced folder stayed";
    const QList<qint64> running = processesOf(program);
    ASSERT_EQ(running.size(), 1);
    // One process at the same path but with another id: the old app has ended and the new one took
    // its place.
    EXPECT_NE(running, oldProcess);
    EXPECT_FALSE(blocksStopSignals(running.front()));
    EXPECT_EQ(count("update.failed 0.1.0+1") + count("update.failed 0.1.0+2"), 0);
}

TEST_F(InstalledAppUpdate, NewerBuildThatExitsAtOnceGivesTheOldBuildBackWhichReportsItOnce) {
    // Taken before the update, to compare the program byte for byte after the rollback.
    const QByteArray oldProgram = readFile(program);
    publishBuild2([](const QString& next) {
        // The replacement script ends at once with an error. It is properly signed, so the update
        // fails at its start and not at the signature check.
        writeFile(next + "/quarno-tirel", "#!/bin/sh\nexit 1\n",
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    startApp();
    ASSERT_TRUE(waitUntil([&] { return count("app.opened 0.1.0+1") == 1; }, patience))
        << events.join(", ").toStdString();

    runCheckForUpdatesAndAccept();
    ASSERT_TRUE(waitUntil([&] { return count("update.failed 0.1.0+1") == 1; }, patience))
        << events.join(", ").toStdString();
    // Build 1 has opened twice: at the first start and again after the rollback.
    EXPECT_EQ(count("app.opened 0.1.0+1"), 2);
    EXPECT_EQ(processesOf(program).size(), 1u);
    EXPECT_EQ(readFile(program), oldProgram);
    EXPECT_EQ(installedVersion(), "1");
    EXPECT_FALSE(oldFolderLeft()) << "the failed build stayed beside the app";
    EXPECT_TRUE(waitUntil([&] { return !visibleWindows("Software Update").isEmpty(); }, patience))
        << "no notice of the rollback";
    EXPECT_EQ(logLines("update rolled back (4001)"), 1);

    // Once: the next launch of the old build reports nothing more.
    stopApp();
    startApp();
    ASSERT_TRUE(waitUntil([&] { return count("app.opened 0.1.0+1") == 3; }, patience));
    // A second report could only be noticed by giving it time, so the test waits a second after
    // the third opening has arrived.
    QTest::qWait(1000);
    EXPECT_EQ(count("update.failed 0.1.0+1"), 1) << events.join(", ").toStdString();
    EXPECT_EQ(logLines("update rolled back (4001)"), 1);
}

// The moments at which the helper is killed. The first two leave build 1 installed; by the last,
// build 2 is in place.
enum class HelperStage { asSoonAsItStarts, duringAHungTrial, justAfterTheConfirmation };

class HelperKilled : public InstalledAppUpdate, public ::testing::WithParamInterface<HelperStage> {};

// The helper killed outright at each stage: the next start of the installed program runs a
// build that started before, leaves nothing beside it, and says once when the update did not take.
TEST_P(HelperKilled, NextStartRunsABuildThatStartedBefore) {
    const HelperStage stage = GetParam();
    const bool confirmed = stage == HelperStage::justAfterTheConfirmation;
    if (stage == HelperStage::duringAHungTrial) {
        publishBuild2([](const QString& next) {
            // The script never confirms its start. With exec, sleep takes over the script's own
            // process, so the id found as the helper's child stays valid. It sleeps for 120
            // seconds, longer than the 60 second wait for the trial's end, so that wait can't be
            // met by the sleep running out.
            writeFile(next + "/quarno-tirel", "#!/bin/sh\nexec sleep 120\n",
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        });
    } else {
        publishBuild2();
    }
    startApp();
    ASSERT_TRUE(waitUntil([&] { return count("app.opened 0.1.0+1") == 1; }, patience))
        << events.join(", ").toStdString();
    runCheckForUpdatesAndAccept();
    qint64 helper = 0;
    // The id is stored while polling; helperOf gives 0 until the helper runs.
    ASSERT_TRUE(waitUntil([&] { return (helper = helperOf(folder)) > 0; }, patience)) << "no relaunch helper";
    qint64 trial = 0;
    if (stage == HelperStage::duringAHungTrial) {
        ASSERT_TRUE(waitUntil([&] { return (trial = childOf(helper)) > 0; }, patience)) << "no trial";
    }
    if (confirmed) {
        // The version on disk turns to 2 once the new build has confirmed its start, which makes
        // it the signal for this stage.
        ASSERT_TRUE(waitUntil([&] { return installedVersion() == "2"; }, patience));
    }
    ::kill(static_cast<pid_t>(helper), SIGKILL);
    ASSERT_TRUE(waitUntil([&] { return testing::processEnded(helper); }, patience));
    // Set only in the stage with the hung trial; in the others it is 0 and nothing is checked.
    if (trial) {
        EXPECT_TRUE(waitUntil([&] { return testing::processEnded(trial); }, patience))
            << "the trial outlived its helper";
    }
    // A confirmed build keeps running without its helper, so it is stopped here to make the next
    // start a fresh one.
    if (confirmed) {
        ASSERT_TRUE(waitUntil([&] { return count("app.opened 0.1.0+2") == 1; }, patience));
        stopApp();
    }
    // Without a confirmation the old app still has to finish quitting. The next start must not
    // meet it.
    ASSERT_TRUE(waitUntil([&] { return processesOf(program).isEmpty(); }, patience));

    const QString next = confirmed ? "2" : "1";
    EXPECT_EQ(installedVersion(), next);
    startApp();
    // The expected count is 2 in both cases: build 1 opened before the update and now, or build 2
    // opened after the update and now.
    ASSERT_TRUE(waitUntil([&] { return count("app.opened 0.1.0+" + next) == 2; }, patience))
        << events.join(", ").toStdString();
    EXPECT_TRUE(waitUntil([&] { return !oldFolderLeft(); }, patience)) << "leftovers stayed beside the app";
    if (confirmed) {
        // Gives a wrong rollback notice time to appear before its absence is checked.
        QTest::qWait(1000);
        // Leaves out the number in brackets, so a rollback message with any code would be found.
        EXPECT_EQ(logLines("update rolled back"), 0);
        EXPECT_TRUE(visibleWindows("Software Update").isEmpty());
    } else {
        // The old build has to tell of the failed update in a window, in the log and as a usage
        // event.
        EXPECT_TRUE(waitUntil([&] { return !visibleWindows("Software Update").isEmpty(); }, patience))
            << "no notice that the update did not take";
        EXPECT_EQ(logLines("update rolled back (4001)"), 1);
        EXPECT_TRUE(waitUntil([&] { return count("update.failed 0.1.0+1") == 1; }, patience))
            << events.join(", ").toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(InstalledAppUpdate, HelperKilled,
                         ::testing::Values(HelperStage::asSoonAsItStarts, HelperStage::duringAHungTrial,
                                           HelperStage::justAfterTheConfirmation),
                         [](const ::testing::TestParamInfo<HelperStage>& stage) {
                             // The names become part of the test names, where googletest accepts
                             // only letters, digits and underscores and needs them to be unique. A
                             // new stage needs a case here as well as an entry in the list above.
                             switch (stage.param) {
                             case HelperStage::asSoonAsItStarts:
                                 return "AsSoonAsItStarts";
                             case HelperStage::duringAHungTrial:
                                 return "DuringAHungTrial";
                             case HelperStage::justAfterTheConfirmation:
                                 return "JustAfterTheConfirmation";
                             }
                             return "";
                         });

} // namespace
} // namespace quarno
