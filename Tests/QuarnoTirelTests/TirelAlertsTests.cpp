/*
 * Drives the alerts from snapshot to notice to stored record. A rig feeds snapshots straight into
 * the alerts while a scripted clock advances, a fake server on a private bus receives the notices,
 * and the record gets an entry that says how the alert was delivered. Tests therefore hold a
 * snapshot for as long as a rule demands, then wait for the record, which runs the event loop, and
 * then look at the server's calls. The record's limits and the wording of the texts are tested
 * without a rig.
 */
#include "QuarnoPlatform/AppTranslations.h"
#include "QuarnoPlatform/Linux/FreedesktopNotifications.h"
#include "QuarnoTestSupport/FakeNotificationServer.h"
#include "QuarnoTirel/Shell/TirelAlertRecord.h"
#include "QuarnoTirel/Shell/TirelAlertTexts.h"
#include "QuarnoTirel/Shell/TirelAlerts.h"
#include "QuarnoTirel/Shell/TirelHotCorners.h"
#include "QuarnoTirel/Shell/TirelModel.h"
#include "QuarnoTirelTestSupport/AlertSnapshots.h"
#include "ShellFakes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace quarno {
namespace {

using test::FakeNotificationServer;

// Upper limit in milliseconds for the waits on the event loop. This is real time, unlike the rig's
// clock.
constexpr int wait = 10000;
constexpr std::uint64_t GiB = TirelAlertSettings::gibibyte;

using test::calm;
using test::process;

// The app's alerts against a notification server on a private session bus (none when
// `server` is false), with a clock the test moves.
struct AlertRig {
    test::PrivateBus bus;
    std::optional<FakeNotificationServer> server;
    test::TemporarySettings settings;
    test::ScriptedClock clock;
    // Its sampler never answers by itself, so the alerts see the snapshots that `hold()` passes
    // in.
    TirelModel model{std::make_unique<test::FakeSampler>(), std::make_unique<test::FakeSleep>(), settings.store,
                     nullptr};
    std::optional<FreedesktopNotifications> notifications;
    std::vector<TirelModule> shown;
    int diskMaps = 0;
    // Declared last and so destroyed first, while the model, store, clock and notifications it was
    // given still exist.
    std::optional<TirelAlerts> alerts;

    explicit AlertRig(bool withServer = true,
                      QStringList capabilities = {QStringLiteral("actions"), QStringLiteral("body")}) {
        if (withServer) server.emplace(bus, capabilities);
        notifications.emplace(bus.connect(QStringLiteral("app")), QStringLiteral("Quarno Tirel"),
                              QStringLiteral("org.quarno.tirel"), QStringLiteral("org.quarno.tirel"));
        TirelAlerts::Actions actions;
        // Both actions capture `this`, so a rig has to stay where it was built. They note the
        // request instead of opening anything.
        actions.show = [this](TirelModule module) { shown.push_back(module); };
        actions.openDiskMap = [this] { ++diskMaps; };
        alerts.emplace(model, settings.store, clock, &*notifications, actions);
    }

    // Samples every five seconds over `seconds`, both ends included.
    void hold(double seconds, const TirelSnapshot& snapshot) {
        // A length of 60 observes 13 snapshots, the first and last exactly 60 seconds apart, and
        // leaves the clock 65 seconds further on. A length of 0 observes one.
        for (double t = 0; t <= seconds; t += 5) {
            alerts->observe(snapshot);
            clock.time += 5;
        }
    }
    std::size_t recorded() const { return TirelAlertRecord::read(settings.store).size(); }
    // Also passes with more entries than asked for, so tests that need an exact number check the
    // server's calls afterwards.
    bool waitForRecord(std::size_t count) {
        return QTest::qWaitFor([&] { return recorded() >= count; }, wait);
    }
};

struct DeliveryCase {
    const char* name;
    // May be empty, in which case the rule runs on the default settings.
    std::function<void(SettingsStore&)> settings;
    std::function<TirelSnapshot()> snapshot;
    double seconds;
    QString summary;
    QString body;
    QStringList actions;
    uchar urgency;
};

class TirelAlertDelivery : public ::testing::TestWithParam<DeliveryCase> {};

// Identifiers and labels take turns, as desktop notifications expect; `default` stands for a click
// on the notice itself. The list must be defined above `deliveries`, which copies it during static
// initialization.
const QStringList show = {QStringLiteral("default"), QStringLiteral("Show"), QStringLiteral("show"),
                          QStringLiteral("Show")};

TEST_P(TirelAlertDelivery, SendsOneNoticeWithTheCulpritAndRecordsIt) {
    AlertRig rig;
    ASSERT_TRUE(rig.server->isRunning());
    if (GetParam().settings) GetParam().settings(rig.settings.store);
    rig.hold(GetParam().seconds, GetParam().snapshot());
    // The entry carries the outcome of the delivery, so once it exists the server has already
    // answered the call.
    ASSERT_TRUE(rig.waitForRecord(1));
    ASSERT_EQ(rig.server->calls().size(), 1u);
    const auto& call = rig.server->calls().front();
    EXPECT_EQ(call.summary, GetParam().summary);
    EXPECT_EQ(call.body, GetParam().body);
    EXPECT_EQ(call.actions, GetParam().actions);
    EXPECT_EQ(call.appName, QStringLiteral("Quarno Tirel"));
    EXPECT_EQ(call.appIcon, QStringLiteral("org.quarno.tirel"));
    // Zero marks a new notice rather than an update of an earlier one.
    EXPECT_EQ(call.replaces, 0u);
    EXPECT_EQ(call.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("org.quarno.tirel"));
    // Travels as a byte, where 1 is normal and 2 is critical.
    EXPECT_EQ(call.hints.value(QStringLiteral("urgency")).value<uchar>(), GetParam().urgency);
    const auto entry = TirelAlertRecord::read(rig.settings.store).front();
    EXPECT_EQ(entry.summary, GetParam().summary);
    EXPECT_EQ(entry.body, GetParam().body);
    EXPECT_EQ(entry.delivery, QStringLiteral("notification"));
}

void switchOn(SettingsStore& settings, const char* key) { settings.setValue(QString::fromUtf8(key), true); }

const DeliveryCase deliveries[] = {
    {"ProcessCPU", nullptr,
     [] {
         // The load is above the default limit of 90 % and lasts the default 5 minutes; the text
         // rounds 100.4 to 100.
         auto s = calm();
         s.processes.push_back(process(4242, 9, "firefox", 100.4, GiB));
         return s;
     },
     300, QStringLiteral("firefox has used 100 % CPU for 5 minutes"),
     QStringLiteral("Process 4242. 100 % is one full core."), show, 1},
    {"MemoryPressure", nullptr,
     [] {
         // `calm()` brings the editor with 2 GiB. The body lists it last although the others are
         // added after it, so processes are ordered by size and not by position.
         auto s = calm();
         s.pressure = "Critical";
         s.processes.push_back(process(50, 5, "db", 1, 6 * GiB));
         s.processes.push_back(process(51, 5, "browser", 1, 3 * GiB));
         return s;
     },
     60, QStringLiteral("Memory pressure has been critical for 1 minute"),
     QStringLiteral("The largest processes: db (6 GiB), browser (3 GiB), editor (2 GiB)."), show, 2},
    {"StartupDisk", nullptr,
     [] {
         auto s = calm();
         // The 8 % in the body fits a disk of about 500 GB, whose size comes from `calm()`.
         s.diskAvailable = 40'000'000'000;
         return s;
     },
     60, QStringLiteral("The startup disk is almost full"),
     QStringLiteral("40 GB free (8 %). The disk map shows what takes the space."),
     show + QStringList{QStringLiteral("open-disk-map"), QStringLiteral("Open Disk Map…")}, 1},
    {"Thermal", [](SettingsStore& s) { switchOn(s, "tirelAlertThermal"); },
     [] {
         // No busy process is added, so the body names the editor from `calm()` with its 3 %.
         auto s = calm();
         s.thermalState = "Serious";
         return s;
     },
     60, QStringLiteral("The computer has been running hot for 1 minute"),
     QStringLiteral("editor uses the most CPU: 3 %."), show, 1},
    {"ProcessMemory", [](SettingsStore& s) { switchOn(s, "tirelAlertMemory"); },
     [] {
         auto s = calm();
         s.processes.push_back(process(60, 6, "hog", 1, 5 * GiB));
         return s;
     },
     60, QStringLiteral("hog is using 5 GiB of memory"), QStringLiteral("Process 60."), show, 1},
    {"Battery", [](SettingsStore& s) { switchOn(s, "tirelAlertBattery"); },
     [] {
         // This alert needs no holding time: with a length of 0, a single sample raises it.
         auto s = calm();
         s.powerSource = "Battery Power";
         s.battery = BatterySample(6, 100, false, false, true, 1, std::nullopt);
         return s;
     },
     0, QStringLiteral("The battery is at 6 %"), QStringLiteral("About 1 minute left. Connect the computer to power."),
     show, 2},
};

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Rules, TirelAlertDelivery, ::testing::ValuesIn(deliveries),
                         [](const auto& each) { return std::string(each.param.name); });

TEST(TirelAlerts, TheSameAlertAgainReplacesItsNoticeAndActionsOpenTheCause) {
    AlertRig rig;
    auto disk = calm();
    disk.diskAvailable = 10'000'000'000;
    rig.hold(60, disk);
    ASSERT_TRUE(rig.waitForRecord(1));
    // Clear for as long again, then half an hour later full once more.
    rig.hold(60, calm());
    // The first alert is out by 1060 on the rig's clock, and the second cannot come before 1130
    // plus this limit, so they are further apart than the limit.
    rig.clock.time += TirelAlertEngine::repeatLimit;
    rig.hold(60, disk);
    ASSERT_TRUE(rig.waitForRecord(2));
    ASSERT_EQ(rig.server->calls().size(), 2u);
    // A replaced notice keeps its identifier, so the id from the first call also addresses the
    // second.
    const quint32 id = rig.server->calls()[0].id;
    EXPECT_EQ(rig.server->calls()[1].replaces, id);

    rig.server->invoke(id, QStringLiteral("show"));
    rig.server->invoke(id, QStringLiteral("open-disk-map"));
    rig.server->invoke(id + 100, QStringLiteral("show")); // another app's notice
    // Signals arrive in the order sent, so a disk map count of 1 means that the earlier `show` has
    // been handled too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.diskMaps == 1; }, wait));
    EXPECT_EQ(rig.shown, std::vector<TirelModule>{TirelModule::disk});
}

TEST(TirelAlerts, NamesStayPlainTextAndShort) {
    AlertRig rig(true, {QStringLiteral("actions"), QStringLiteral("body"), QStringLiteral("body-markup")});
    auto s = calm();
    const std::string name = "<b>x</b>&\n" + std::string(80, 'y');
    s.processes.push_back(process(70, 7, name, 400, GiB));
    s.pressure = "Warning";
    s.processes.push_back(process(71, 7, "<i>big</i>", 1, 9 * GiB));
    // Five minutes raise both alerts, memory pressure after one and CPU after five. The call at
    // index 0 and the last entry of the record, which is newest first, therefore belong to memory.
    rig.hold(300, s);
    ASSERT_TRUE(rig.waitForRecord(2));
    ASSERT_EQ(rig.server->calls().size(), 2u);
    // A server that reads markup in bodies gets the names escaped; the record keeps them.
    EXPECT_EQ(rig.server->calls()[0].summary, QStringLiteral("Memory has been under pressure for 1 minute"));
    EXPECT_TRUE(rig.server->calls()[0].body.startsWith(QStringLiteral("The largest processes: &lt;i&gt;big&lt;/i&gt;")))
        << rig.server->calls()[0].body.toStdString();
    EXPECT_TRUE(TirelAlertRecord::read(rig.settings.store)
                    .back()
                    .body.startsWith(QStringLiteral("The largest processes: <i>big</i>")));
    // Names are cut to 64 characters: ten for the tags, the ampersand and the space that replaces
    // the newline, then 53 of the 80 letters and the ellipsis.
    const QString shown = QStringLiteral("<b>x</b>& ") + QString(53, QLatin1Char('y')) + QStringLiteral("…");
    EXPECT_EQ(shown.size(), 64);
    // The tags stay unescaped here, because markup applies to bodies and not to summaries.
    EXPECT_EQ(rig.server->calls()[1].summary, shown + QStringLiteral(" has used 400 % CPU for 5 minutes"));
    // Two notices went out but the server was asked once, so the answer is reused.
    EXPECT_EQ(rig.server->capabilityQuestions(), 1);
}

TEST(TirelAlerts, WithoutAServerOrWhenItFailsTheAlertIsOnlyRecorded) {
    for (const auto answer : {FakeNotificationServer::Answer::error, FakeNotificationServer::Answer::never}) {
        AlertRig rig;
        rig.server->answer = answer;
        auto disk = calm();
        disk.diskAvailable = 1'000'000'000;
        // The event loop keeps turning while the server takes its time.
        int ticks = 0;
        // Ticks count while the event loop runs. More than five, 50 ms apart, show that waiting
        // for a silent server does not block; an error may come back sooner, so that case has no
        // such check.
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(50);
        rig.hold(60, disk);
        ASSERT_TRUE(rig.waitForRecord(1));
        EXPECT_EQ(TirelAlertRecord::read(rig.settings.store).front().delivery, QStringLiteral("recorded"));
        if (answer == FakeNotificationServer::Answer::never) {
            EXPECT_GT(ticks, 5);
        }
    }
    // `server` stays empty in this rig and must not be touched, which leaves the record as the
    // evidence.
    AlertRig nobody(false);
    auto disk = calm();
    disk.diskAvailable = 1'000'000'000;
    nobody.hold(60, disk);
    ASSERT_TRUE(nobody.waitForRecord(1));
    EXPECT_EQ(TirelAlertRecord::read(nobody.settings.store).front().delivery, QStringLiteral("recorded"));
}

TEST(TirelAlerts, ChangedSettingsApplyToTheNextSample) {
    AlertRig rig;
    auto s = calm();
    s.processes.push_back(process(80, 8, "spin", 60, GiB));
    // A load of 60 % stays below the default of 90, so five minutes bring no alert. With the limit
    // at 50 % for 1 minute, the next 60 seconds bring one, and the single call at the end confirms
    // both halves.
    rig.hold(300, s);
    rig.settings.store.setValue(QStringLiteral("tirelAlertCPUPercent"), 50);
    rig.settings.store.setValue(QStringLiteral("tirelAlertCPUMinutes"), 1);
    rig.hold(60, s);
    ASSERT_TRUE(rig.waitForRecord(1));
    EXPECT_EQ(rig.server->calls().size(), 1u);
}

TEST(TirelAlertRecord, KeepsTheNewestHundredAndSkipsWhatItDidNotWrite) {
    test::TemporarySettings settings;
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000, Qt::UTC);
    // Twenty more than the record holds, so alerts 0 to 19 drop out and 119 down to 20 remain.
    for (int i = 0; i < 120; ++i)
        TirelAlertRecord::append(
            settings.store, {when.addSecs(i), TirelAlertRule::startupDisk, QStringLiteral("alert %1").arg(i), QString(),
                             QStringLiteral("tray")});
    auto entries = TirelAlertRecord::read(settings.store);
    ASSERT_EQ(entries.size(), 100u);
    EXPECT_EQ(entries.front().summary, QStringLiteral("alert 119"));
    EXPECT_EQ(entries.back().summary, QStringLiteral("alert 20"));
    EXPECT_EQ(entries.front().date, when.addSecs(119));

    // Four bad entries go in front of the 100 good ones: an invalid date, a bare string, an
    // unknown rule and an overlong summary. All 100 good ones are still read, so the limit applies
    // to valid entries; cutting the raw list first would leave 96.
    QVariantList stored = settings.store.value(TirelAlertRecord::key).toList();
    stored.prepend(QVariantMap{{QStringLiteral("date"), QStringLiteral("yesterday")}});
    stored.prepend(QStringLiteral("not an entry"));
    // Index 2 is alert 119, behind the two entries just put in front, and index 3 finds it again
    // after the third. Each copy is thus valid except for the one field changed.
    QVariantMap unknownRule = stored.at(2).toMap();
    unknownRule[QStringLiteral("rule")] = QStringLiteral("volcano");
    stored.prepend(unknownRule);
    QVariantMap huge = stored.at(3).toMap();
    huge[QStringLiteral("summary")] = QString(5000, QLatin1Char('z'));
    stored.prepend(huge);
    settings.store.setValue(TirelAlertRecord::key, stored);
    entries = TirelAlertRecord::read(settings.store);
    ASSERT_EQ(entries.size(), 100u);
    EXPECT_EQ(entries.front().summary, QStringLiteral("alert 119"));
    settings.store.setValue(TirelAlertRecord::key, QStringLiteral("garbage"));
    EXPECT_TRUE(TirelAlertRecord::read(settings.store).empty());
}

} // namespace
} // namespace quarno

namespace quarno {
namespace {

TEST(TirelAlertTexts, SpeakTheDesktopsLanguageWithItsPluralsAndEnglishOtherwise) {
    TirelAlert alert;
    alert.name = "firefox";
    alert.value = 100;
    alert.pid = 4242;
    // Changes the shared `alert`, which has no rule set, so the text comes from the default rule,
    // the one for process CPU.
    const auto summary = [&](double seconds) {
        alert.seconds = seconds;
        return TirelAlertTexts::summary(alert);
    };
    {
        // The translation applies while this object lives, so the calls after the block get
        // English again. In both languages 60 seconds take the singular and 300 the plural with 5.
        const AppTranslations german({"de-DE"});
        ASSERT_EQ(german.language(), "de");
        EXPECT_EQ(summary(60), QStringLiteral("firefox hat 1 Minute lang 100 % CPU beansprucht"));
        EXPECT_EQ(summary(300), QStringLiteral("firefox hat 5 Minuten lang 100 % CPU beansprucht"));
        EXPECT_EQ(TirelAlertTexts::action(TirelAlertRule::startupDisk)->second,
                  QStringLiteral("Speicherplatzkarte öffnen …"));
    }
    EXPECT_EQ(summary(60), QStringLiteral("firefox has used 100 % CPU for 1 minute"));
    EXPECT_EQ(summary(300), QStringLiteral("firefox has used 100 % CPU for 5 minutes"));
}

} // namespace
} // namespace quarno
