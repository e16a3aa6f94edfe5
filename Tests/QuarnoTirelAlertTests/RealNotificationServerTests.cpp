/*
 * Sends desktop notifications to a real dunst over the session bus and checks what the server
 * received and drew. The fixture starts the server for each test and waits until the service name
 * is taken. Notices then come from three levels: straight from the notification client, from
 * TirelAlerts with a made-up snapshot, and from the whole app watching a busy process. Answers and
 * signals need a running event loop, so the tests wait with qWaitFor. To compare, they close all
 * notices and read the server's history back.
 */
#include "QuarnoPlatform/AppTranslations.h"
#include "QuarnoPlatform/Linux/FreedesktopNotifications.h"
#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoShellTestSupport/SessionShellServices.h"
#include "QuarnoTirel/Shell/TirelAlertRecord.h"
#include "QuarnoTirel/Shell/TirelAlerts.h"
#include "QuarnoTirel/Shell/TirelCollectorSampler.h"
#include "QuarnoTirel/Shell/TirelDelegate.h"
#include "QuarnoTirel/Shell/TirelHotCorners.h"
#include "QuarnoTirel/Shell/TirelModel.h"
#include "QuarnoTirel/TirelProduct.h"
#include "QuarnoTirel/Views/TirelAlertsTab.h"
#include "QuarnoTirel/Views/TirelSettings.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace quarno {
namespace {

const QString dunstInterface = QStringLiteral("org.dunstproject.cmd0");

// What the server has shown: every notice it closed (all of them, on request), newest first.
struct Shown {
    QString appName;
    QString summary;
    QString body;
    QString message; // what the server drew: the body with its markup read
    QVariantMap fields;
};

// Blocks for at most 5 seconds. A failed call comes back as an error message, so callers that need
// the answer must check its type.
QDBusMessage dunst(const QString& method, const QVariantList& arguments = {}) {
    auto call = QDBusMessage::createMethodCall(FreedesktopNotifications::service, FreedesktopNotifications::path,
                                               dunstInterface, method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
}

std::vector<Shown> closeAllAndList() {
    // The history holds notices that are no longer on screen, so those still showing are closed
    // first.
    dunst(QStringLiteral("NotificationCloseAll"));
    const QDBusMessage reply = dunst(QStringLiteral("NotificationListHistory"));
    std::vector<Shown> result;
    // An error or an empty reply gives an empty list, which the tests then report as a missing
    // notice.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return result;
    // The reply is an array of maps from names to variants. Qt hands such a type over undecoded,
    // so it is read element by element.
    const auto list = reply.arguments().first().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        QVariantMap fields;
        list >> fields;
        result.push_back({fields.value(QStringLiteral("appname")).toString(),
                          fields.value(QStringLiteral("summary")).toString(),
                          fields.value(QStringLiteral("body")).toString(),
                          fields.value(QStringLiteral("message")).toString(), fields});
    }
    list.endArray();
    return result;
}

// dunst on the session's display, started here rather than by D-Bus activation: other
// servers' activation files may claim the same name on a machine with desktops installed.
struct Dunst : ::testing::Test {
    QProcess process;
    void SetUp() override {
        process.setProgram(QStringLiteral("dunst"));
        // The server's errors show up in the test's own output, while its standard output is
        // dropped.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start();
        ASSERT_TRUE(process.waitForStarted()) << "dunst is missing (scripts/deps installs it)";
        // A started process does not own the service name yet. A notice sent too early could fail
        // or make the bus activate another server.
        ASSERT_TRUE(QTest::qWaitFor(
            [] {
                return QDBusConnection::sessionBus().interface()->isServiceRegistered(
                    FreedesktopNotifications::service);
            },
            10000));
    }
    void TearDown() override {
        // The server is asked to quit first and killed only after 5 seconds. Waiting for its end
        // frees the name before the next test starts a server of its own.
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(2000);
        }
    }
};

std::optional<quint32> notify(FreedesktopNotifications& server, const DesktopNotifications::Notice& notice) {
    // The outer optional tells whether an answer has come, the inner one whether it carries an id.
    // A time-out and an answer without an id both return nullopt.
    std::optional<std::optional<quint32>> answer;
    server.notify(notice, [&](std::optional<quint32> id) { answer = id; });
    if (!QTest::qWaitFor([&] { return answer.has_value(); }, 10000)) return std::nullopt;
    return *answer;
}

TEST_F(Dunst, ShowsReplacesAndReportsTheChosenAction) {
    auto bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected());
    FreedesktopNotifications server(bus, QStringLiteral("Quarno Tirel"), TirelProduct::bundleIdentifier,
                                    TirelProduct::bundleIdentifier);
    DesktopNotifications::Notice notice;
    // Tags and ampersands stand in both texts to show that they arrive as plain characters.
    notice.summary = QStringLiteral("<b>spin</b> has used 100 % CPU for 5 minutes");
    notice.body = QStringLiteral("Process 42 & <i>friends</i>.");
    notice.critical = true;
    // Both actions carry the same label, so only the key in the signal tells which one was run.
    notice.actions = {{QStringLiteral("default"), QStringLiteral("Show")},
                      {QStringLiteral("show"), QStringLiteral("Show")}};
    const auto first = notify(server, notice);
    ASSERT_TRUE(first);

    // The spy is connected before the action is triggered, so the signal cannot be missed.
    QSignalSpy chosen(&server, &DesktopNotifications::actionInvoked);
    // The position 0 means the first notice on display. It is unsigned because a plain int would
    // go over the bus as a different type.
    dunst(QStringLiteral("NotificationAction"), {QVariant::fromValue(0u)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return chosen.count() == 1; }, 10000));
    EXPECT_EQ(chosen.at(0).at(0).toUInt(), *first);
    EXPECT_EQ(chosen.at(0).at(1).toString(), QStringLiteral("default"));

    // Naming the earlier id makes the server change that notice in place, so the same id must come
    // back.
    notice.replaces = *first;
    notice.summary = QStringLiteral("again & <u>x</u>");
    const auto second = notify(server, notice);
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, *first);

    const auto shown = closeAllAndList();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().appName, QStringLiteral("Quarno Tirel"));
    // The summary is sent as it is, unlike the body, which is escaped.
    EXPECT_EQ(shown.front().summary, QStringLiteral("again & <u>x</u>"));
    // The server reads markup in bodies: it got the body escaped and drew the plain text.
    EXPECT_EQ(shown.front().body, QStringLiteral("Process 42 &amp; &lt;i&gt;friends&lt;/i&gt;."));
    // What it drew, in its own markup: the names stay text, no tag of theirs is read.
    EXPECT_EQ(shown.front().message,
              QStringLiteral("<b>again &amp; &lt;u&gt;x&lt;/u&gt;</b>\nProcess 42 &amp; &lt;i&gt;friends&lt;/i&gt;."));
}

// The model never samples here: the test hands the alerts their snapshot.
struct NoSleep final : TirelLoopSleep {
    void start(double, std::function<void()>) override {}
    void cancel() override {}
};

// Under a German desktop the server shows the alert in German. QUARNO_NOTIFICATION_SCREENSHOT names
// a PNG of the screen with the notice on it.
TEST_F(Dunst, AnAlertReadsGermanUnderAGermanDesktop) {
    // The language is passed in, so the test does not depend on the machine's locale.
    const AppTranslations german({"de-DE"});
    ASSERT_EQ(german.language(), "de");
    QTemporaryDir folder;
    SettingsStore settings(folder.filePath(QStringLiteral("settings.json")));
    settings.setValue(QStringLiteral("tirelAlertBattery"), true);
    TirelModel model(std::make_unique<test::ScriptedSampler>(), std::make_unique<NoSleep>(), settings, nullptr);
    FreedesktopNotifications server(QDBusConnection::sessionBus(), QStringLiteral("Quarno Tirel"),
                                    TirelProduct::bundleIdentifier, TirelProduct::bundleIdentifier);
    TirelAlerts alerts(model, settings, Clock::system(), &server, {});
    TirelSnapshot snapshot;
    snapshot.powerSource = "Battery Power";
    // A charge of 6 out of 100, on battery and not charging, with 12 minutes to empty: the 6 and
    // the 12 return in the German texts below.
    snapshot.battery = BatterySample(6, 100, false, false, true, 12, std::nullopt);
    alerts.observe(snapshot);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !TirelAlertRecord::read(settings).empty(); }, 10000));
    EXPECT_EQ(TirelAlertRecord::read(settings).front().delivery, QStringLiteral("notification"));
    // The picture must be taken before the notices are closed. It covers the whole screen, because
    // the notice is a window of the server and not of this process.
    if (const QByteArray shot = qgetenv("QUARNO_NOTIFICATION_SCREENSHOT"); !shot.isEmpty()) {
        QTest::qWait(1000); // the server draws its window on its own time
        EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(shot)));
    }
    const auto shown = closeAllAndList();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().appName, QStringLiteral("Quarno Tirel"));
    EXPECT_EQ(shown.front().summary, QStringLiteral("Der Akku ist bei 6 %"));
    EXPECT_EQ(shown.front().body, QStringLiteral("Noch etwa 12 Minuten. Schließen Sie den Rechner an den Strom an."));
}

// The app itself, sampling this machine, while a real process spins.
TEST_F(Dunst, ASpinningProcessGivesOneNoticeWithItsName) {
    QTemporaryDir folder;
    SettingsStore settings(folder.filePath(QStringLiteral("settings.json")));
    settings.setValue(QStringLiteral("tirelInterval"), 1.0);
    settings.setValue(QStringLiteral("tirelAlertCPUPercent"), 50);
    settings.setValue(QStringLiteral("tirelAlertCPUMinutes"), 1);
    // Pressure and disk alerts are off so that a loaded machine does not put their entries in the
    // record, whose front entry is read below.
    settings.setValue(QStringLiteral("tirelAlertPressure"), false);
    settings.setValue(QStringLiteral("tirelAlertDisk"), false);

    QProcess spinner;
    // The spinner prints without end. Its output is thrown away, since a full pipe would make it
    // wait instead of using the CPU.
    spinner.setStandardOutputFile(QProcess::nullDevice());
    spinner.start(QStringLiteral("yes"), {QStringLiteral("quarno-alert-test")});
    ASSERT_TRUE(spinner.waitForStarted());
    const QString pid = QString::number(spinner.processId());

    test::SessionShell shell;
    auto services = shell.services(settings);
    // The sampler and the notifications of the test shell are replaced with the real ones, so
    // actual readings lead to actual notices.
    services.sampler = TirelCollectorSampler::createDefault();
    services.notifications =
        DesktopNotifications::createDefault(QStringLiteral("Quarno Tirel"), TirelProduct::bundleIdentifier);
    TirelDelegate delegate(std::move(services));
    delegate.applicationDidFinishLaunching();

    auto ours = [&] {
        int count = 0;
        // Only CPU entries for this process count, so another busy program does not disturb the
        // result. The dot after the number keeps process 42 from matching 421.
        for (const auto& entry : TirelAlertRecord::read(settings))
            if (entry.rule == TirelAlertRule::processCPU &&
                entry.body.startsWith(QStringLiteral("Process ") + pid + '.'))
                ++count;
        return count;
    };
    // A minute of samples once the process has a reading, and some time for a loaded machine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ours() == 1; }, 150000));
    const auto entry = TirelAlertRecord::read(settings).front();
    // The process may end only now, as the alert needs it busy for the full minute.
    spinner.kill();
    spinner.waitForFinished();
    EXPECT_TRUE(entry.summary.startsWith(QStringLiteral("yes has used "))) << entry.summary.toStdString();
    EXPECT_TRUE(entry.summary.endsWith(QStringLiteral(" % CPU for 1 minute"))) << entry.summary.toStdString();
    EXPECT_EQ(entry.delivery, QStringLiteral("notification"));

    // The server must have shown this summary exactly once, and the record must still hold a
    // single entry for the process.
    int seen = 0;
    for (const auto& shown : closeAllAndList())
        if (shown.appName == QStringLiteral("Quarno Tirel") && shown.summary == entry.summary) ++seen;
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(ours(), 1);

    // The Alerts tab lists it; QUARNO_ALERTS_SCREENSHOT names a PNG of the window to keep.
    delegate.showSettings();
    auto* window = delegate.settingsWindow();
    ASSERT_TRUE(window && QTest::qWaitForWindowExposed(window));
    auto* view = window->findChild<TirelSettings*>();
    auto* tab = window->findChild<TirelAlertsTab*>();
    ASSERT_TRUE(view && tab);
    // The tab is found by its English title, so its position may change but its text may not.
    for (int i = 0; i < view->tabs()->count(); ++i)
        if (view->tabs()->tabText(i) == QStringLiteral("Alerts")) view->tabs()->setCurrentIndex(i);
    ASSERT_GE(tab->record()->topLevelItemCount(), 1);
    EXPECT_TRUE(tab->record()->topLevelItem(0)->text(1).contains(entry.summary));
    // Gives the window time to paint the newly chosen tab before it is grabbed.
    QTest::qWait(200);
    if (const QByteArray shot = qgetenv("QUARNO_ALERTS_SCREENSHOT"); !shot.isEmpty()) {
        EXPECT_TRUE(window->grab().save(QString::fromLocal8Bit(shot)));
    }
    // Shuts the app down while the shell and the settings it uses still exist.
    delegate.applicationWillTerminate();
}

} // namespace
} // namespace quarno
