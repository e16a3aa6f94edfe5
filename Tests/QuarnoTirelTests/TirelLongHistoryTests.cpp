/*
 * Checks recorded history from the file to the screen: the command that exports it as text, the
 * dashboard windows and the moment view that show it, and the times and alert marks on the charts.
 * Rows come from storedMinute() and go through store() into a temporary folder before the command,
 * the program or TirelLongHistory opens the file. Dashboard tests build on LongHistoryRig, which
 * ties that file to a model and its settings. Results that may arrive through the event loop are
 * polled with eventually(), so the usual order is store, build the dashboard, publish a sample,
 * choose a window, wait.
 */
#include "DashboardRig.h"
#include "ScopedTimeZone.h"

#include "QuarnoPlatform/AppTranslations.h"
#include "QuarnoTirel/Shell/TirelAlertRecord.h"
#include "QuarnoTirel/Shell/TirelHistoryCommand.h"
#include "QuarnoTirel/Shell/TirelLongHistory.h"
#include "QuarnoTirel/Shell/TirelSingleInstance.h"
#include "QuarnoTirel/TirelProduct.h"
#include "QuarnoTirel/Views/TirelDashboard.h"
#include "QuarnoTirel/Views/TirelDashboardChart.h"
#include "QuarnoTirel/Views/TirelHistorySeries.h"
#include "QuarnoTirel/Views/TirelLongWindows.h"
#include "QuarnoTirel/Views/TirelMomentView.h"
#include "QuarnoTirel/Visuals/TirelChartTexts.h"
#include "QuarnoTirel/Visuals/TirelDescribedChart.h"
#include "QuarnoTirelStore/TirelHistoryDatabase.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>

namespace quarno {
namespace {

using test::DashboardRig;

// Integer division drops the seconds, so 125 becomes 120. Rows start on whole minutes, and offsets
// such as now - 1740 stay on a minute boundary.
std::int64_t nowSeconds() { return QDateTime::currentSecsSinceEpoch() / 60 * 60; }

// Makes one full minute: 30 samples with 58 seconds between the first and the last, which is one
// sample every two seconds. Both CPU figures get the same value, so an export has to show it
// twice. Rows with different session numbers stand for separate runs of the app.
TirelHistoryRow storedMinute(std::int64_t start, double cpu, std::int64_t session = 1) {
    TirelHistoryRow row;
    row.start = start;
    row.session = row.sessionLast = session;
    row.bootFirst = static_cast<double>(start);
    row.bootLast = static_cast<double>(start) + 58;
    row.samples = 30;
    row[TirelMetric::cpu] = {cpu, cpu};
    row.topOf(TirelTopKind::cpu) = {{42, 7, "make", 12}};
    return row;
}

// Opens the file even for an empty list of rows, so a rig without rows still starts from an
// existing database. The writer is local and goes away on return, before the code under test opens
// the same path. A failed ASSERT leaves just this helper; the calling test goes on.
void store(const QString& path, const std::vector<TirelHistoryRow>& rows) {
    auto database = TirelHistoryDatabase::openForWriting(path.toStdString(), std::chrono::system_clock::now()).database;
    ASSERT_TRUE(database);
    for (const auto& row : rows) ASSERT_EQ(database->write(row), TirelHistoryFault::none);
}

// Runs the event loop until `done` holds or ten seconds pass.
template <typename Condition>
bool eventually(Condition done) {
    // A deadline keeps a condition that never comes true from hanging the test run; the caller
    // then sees false.
    QDeadlineTimer deadline(10'000);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asks once more, so a condition met by the very last pass of events still counts. The
    // condition therefore runs several times and must not change anything.
    return done();
}

// The rows lie 180, 90 and 10 minutes back. A span of 2h keeps the last two, which makes three
// lines with the header, while no span or 24h keeps all three rows and makes four. Arguments
// without the export flag give no status, which tells the caller that the command is not meant. A
// bad, absent or unknown value gives status 2, a message among the errors and no output at all.
TEST(TirelHistoryCommand, ExportsTheAskedSpanAndRefusesWhatItCannotRead) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("history.sqlite3"));
    const std::int64_t now = nowSeconds();
    store(path, {storedMinute(now - 3 * 3600, 1), storedMinute(now - 5400, 2), storedMinute(now - 600, 3)});
    struct Case {
        std::vector<std::string> arguments;
        std::optional<int> status;
        int lines; // header included
    };
    const Case cases[] = {
        {{}, std::nullopt, 0},
        {{"--export-history"}, 0, 4},
        {{"--export-history", "--since", "2h"}, 0, 3},
        {{"--since", "24h", "--export-history"}, 0, 4},
        {{"--export-history", "--since", "soon"}, 2, 0},
        {{"--export-history", "--since"}, 2, 0},
        {{"--export-history", "--verbose"}, 2, 0},
    };
    for (const auto& [arguments, status, lines] : cases) {
        std::ostringstream out;
        std::ostringstream errors;
        EXPECT_EQ(TirelHistoryCommand::run(arguments, path.toStdString(), out, errors), status)
            << ::testing::PrintToString(arguments);
        const std::string text = out.str();
        // Counting line ends rather than lines also proves that the last row is terminated.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), lines) << ::testing::PrintToString(arguments);
        EXPECT_EQ(errors.str().empty(), status != 2) << errors.str();
    }
    // A history file that does not exist is no error: the export succeeds and consists of the
    // header alone.
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(TirelHistoryCommand::run({"--export-history"}, folder.filePath(QStringLiteral("none")).toStdString(), out,
                                       errors),
              0);
    const std::string header = out.str();
    EXPECT_EQ(std::count(header.begin(), header.end(), '\n'), 1);
}

// Runs the real program in a process of its own, with state and runtime folders made for the test,
// while this process holds the single-instance claim. The export has to finish normally, and the
// holder of the claim must not receive a request.
TEST(TirelHistoryCommand, TheProgramExportsWithoutADisplayAndLeavesARunningCopyAlone) {
    QTemporaryDir state;
    QTemporaryDir runtime;
    // A runtime directory under XDG_RUNTIME_DIR has to belong to the user alone, so the temporary
    // one is limited to its owner.
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QDir(state.path()).mkpath(QStringLiteral("quarno-tirel"));
    const std::int64_t now = nowSeconds();
    store(state.filePath(QStringLiteral("quarno-tirel/history.sqlite3")),
          {storedMinute(now - 120, 10), storedMinute(now - 60, 20)});
    // Claims the same runtime folder that the child gets below. With different folders the two
    // could not meet, and the check on `asked` would prove nothing.
    TirelSingleInstance running(runtime.path(), TirelProduct::bundleIdentifier);
    ASSERT_TRUE(running.claim());
    bool asked = false;
    running.onRequest([&] { asked = true; });

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without these variables the child can reach neither a display nor the session bus, even when
    // the tests run on a desktop, so an export that needed a window system would fail here.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), state.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUARNO_TIREL_PROGRAM),
                  {QStringLiteral("--export-history"), QStringLiteral("--since"), QStringLiteral("24h")});
    ASSERT_TRUE(program.waitForFinished(30'000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    const QList<QByteArray> lines = program.readAllStandardOutput().split('\n');
    // The output ends with a line break, so split() returns an empty fourth piece after the header
    // and the two rows.
    ASSERT_EQ(lines.size(), 4); // the header, two rows and the end of the last line
    EXPECT_TRUE(lines[0].startsWith("time,minutes,samples,cpu_avg"));
    // The second row is the minute with 20 % CPU: one minute, 30 samples, then the two equal CPU
    // figures.
    EXPECT_TRUE(lines[2].contains(",1,30,20.00,20.00,"));
    // A request from the child would reach this process through its event loop. Without this turn
    // `asked` could still be false although a request was waiting.
    QCoreApplication::processEvents();
    EXPECT_FALSE(asked);
}

// A dashboard over a model whose samples the test publishes, with a history file of its own
// that holds `rows` before the app's writer opens it (the app never has a second writer).
struct LongHistoryRig {
    explicit LongHistoryRig(const std::vector<TirelHistoryRow>& rows = {}) {
        store(path, rows);
        history = std::make_unique<TirelLongHistory>(path.toStdString(), rig.settings.store);
        rig.model.setLongHistory(history.get());
    }

    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("history.sqlite3"));
    DashboardRig rig;
    std::unique_ptr<TirelLongHistory> history;
};

// With recording on, which needs no stored setting, the picker has six entries. The value 10080 is
// seven days in minutes (7 * 24 * 60). Switching recording off while that window is chosen must
// take away the three long entries and also bring the state back to 15 minutes, as the chosen
// window no longer exists. Asking the state directly for 60 minutes is then refused too, so the
// rule does not depend on the picker.
TEST(TirelLongWindows, ThePickerOffersTheLongWindowsOnlyWhileRecordingIsOn) {
    LongHistoryRig setup;
    TirelDashboard dashboard(setup.rig.model, setup.rig.settings.store, setup.rig.accessibility, false, false, {});
    QComboBox* picker = dashboard.historyPicker();
    ASSERT_EQ(picker->count(), 6);
    EXPECT_EQ(picker->itemText(4), QStringLiteral("24 hours"));
    picker->setCurrentIndex(picker->findData(10080));
    EXPECT_EQ(dashboard.state().historyMinutes(), 10080);

    setup.rig.settings.store.setValue(TirelLongHistory::enabledKey, false);
    EXPECT_EQ(picker->count(), 3);
    EXPECT_EQ(dashboard.state().historyMinutes(), 15);
    dashboard.state().setHistoryMinutes(60);
    EXPECT_EQ(dashboard.state().historyMinutes(), 15);
    EXPECT_EQ(TirelLongWindows::footerHelp(false), QStringLiteral("Read-only local metrics. History stays in memory."));
}

// German names the long windows too, and the picker is as wide as its longest name.
TEST(TirelLongWindows, ThePickersLongWindowsSpeakTheLanguageAndFitTheirNames) {
    const AppTranslations german({"de-DE"});
    LongHistoryRig setup;
    TirelDashboard dashboard(setup.rig.model, setup.rig.settings.store, setup.rig.accessibility, false, false, {});
    QComboBox* picker = dashboard.historyPicker();
    ASSERT_EQ(picker->count(), 6);
    EXPECT_EQ(picker->itemText(4), QStringLiteral("24 Stunden"));
    // Measures with the picker's own font, because widths differ between fonts and systems. The 16
    // pixels on top leave room for what the box draws beside the text.
    const QFontMetrics metrics(picker->font());
    for (int i = 0; i < picker->count(); ++i)
        EXPECT_GT(picker->sizeHint().width(), metrics.horizontalAdvance(picker->itemText(i)) + 16)
            << picker->itemText(i).toStdString();
}

// Stores two neighbouring minutes of one session and, 19 minutes later, one of a second session.
// The first two must form one run on the chart and the third another, so that no line bridges the
// gap. The second half goes from the chart to the moment window, first by keyboard and then by an
// explicit time.
TEST(TirelLongWindows, ALongWindowShowsTheStoredMinutesWithTheirGapAndTheMomentOfAPoint) {
    test::ScopedTimeZone zone("UTC");
    const std::int64_t now = nowSeconds();
    LongHistoryRig setup({storedMinute(now - 1800, 10), storedMinute(now - 1740, 20), storedMinute(now - 600, 30, 2)});
    // Has to be stored before the dashboard is built, so that it starts with the CPU part
    // expanded.
    setup.rig.settings.store.setValue(TirelDashboard::expandedKey, QStringLiteral("cpu"));
    TirelDashboard dashboard(setup.rig.model, setup.rig.settings.store, setup.rig.accessibility, false, false, {});
    dashboard.show();
    TirelSnapshot latest;
    latest.date = std::chrono::system_clock::time_point(std::chrono::seconds(now));
    setup.rig.publish(latest);
    dashboard.state().setHistoryMinutes(60);
    // The stored rows need not be there when setHistoryMinutes() returns, so the test lets events
    // run until they are.
    ASSERT_TRUE(eventually([&] { return dashboard.state().window().samples.size() == 4; }));

    const auto points =
        TirelHistorySeries::series(dashboard.state().window(), [](const TirelSnapshot& sample) { return sample.cpu; });
    // Four samples give three points, because just the three stored minutes carry a CPU figure;
    // the published sample has none set.
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].run, points[1].run);
    EXPECT_NE(points[1].run, points[2].run); // the app did not run in between
    EXPECT_EQ(dashboard.state().window().start.secsTo(dashboard.state().window().end), 3600);

    auto* windows = dashboard.findChild<TirelLongWindows*>();
    ASSERT_TRUE(windows);
    // Enter on a chart, which takes the focus from the keyboard now, opens the newest minute.
    QWidget* chart = nullptr;
    // There is no break, so with several described charts the last one found is used.
    for (QWidget* widget : dashboard.findChildren<QWidget*>())
        if (dynamic_cast<TirelDescribedChart*>(widget)) chart = widget;
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->focusPolicy(), Qt::TabFocus);
    // Sent straight to the chart, so the test does not depend on the window system giving it the
    // focus.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(chart, &enter);
    ASSERT_TRUE(eventually([&] { return windows->momentWindow() && windows->momentWindow()->isVisible(); }));

    // The time lies 25 seconds into the second stored minute, and the title must name the start of
    // that minute. The window is already open with the newest minute, so the test remembers that
    // title and waits for it to change; checking at once could read the old one.
    windows->showMoment(now - 1740 + 25);
    const QString newest = windows->momentWindow()->windowTitle();
    ASSERT_TRUE(eventually([&] { return windows->momentWindow()->windowTitle() != newest; }));
    const QDateTime minute = QDateTime::fromSecsSinceEpoch(now - 1740, Qt::UTC);
    EXPECT_EQ(windows->momentWindow()->windowTitle(), TirelMomentView::title(minute, minute));
    EXPECT_TRUE(windows->momentWindow()->windowTitle().startsWith(QStringLiteral("At ")));
}

// The moment is start + fraction * length, so 0.5 of 1000 to 1600 is 1300. The end is not part of
// the window: fraction 1 gives 1599, the last second inside, since 1600 would already belong to
// the next minute. Fractions beyond either side are held to the same limits.
TEST(TirelLongWindows, APointTakesTheMinuteUnderItAndTheNewestPointTheLastWholeMinute) {
    struct Case {
        double fraction;
        qint64 seconds;
    };
    const Case cases[] = {{0, 1000}, {0.5, 1300}, {1, 1599}, {1.5, 1599}, {-1, 1000}};
    for (const auto& [fraction, seconds] : cases)
        EXPECT_EQ(TirelLongWindows::momentAt(1000, 1600, fraction), seconds) << fraction;
}

// The same moment is written four times and just the length of the range changes. Up to an hour
// the seconds matter, for a day the weekday replaces them, and for a week the date joins in. The
// fixed zone and the C locale keep the texts independent of the machine.
TEST(TirelChartTexts, TimesOnChartsOfHoursAndDaysNameTheWeekday) {
    test::ScopedTimeZone zone("UTC");
    const QDateTime end = QDateTime(QDate(2027, 1, 4), QTime(10, 42, 5), Qt::UTC);
    struct Case {
        qint64 window;
        const char* text;
    };
    const Case cases[] = {{900, "10:42:05"}, {3600, "10:42:05"}, {86'400, "Mon 10:42"}, {604'800, "Mon 4 Jan 10:42"}};
    for (const auto& [window, text] : cases)
        EXPECT_EQ(TirelChartTexts::time(end, TirelDateRange{end.addSecs(-window), end}, QLocale::c()),
                  QString::fromLatin1(text))
            << window;
}

} // namespace
} // namespace quarno

namespace quarno {
namespace {

TEST(TirelLongWindows, RecordedAlertsAreMarkedOnTheLongWindowsOnly) {
    LongHistoryRig setup;
    const std::int64_t now = nowSeconds();
    TirelDashboard dashboard(setup.rig.model, setup.rig.settings.store, setup.rig.accessibility, false, false, {});
    dashboard.show();
    TirelSnapshot latest;
    latest.date = std::chrono::system_clock::time_point(std::chrono::seconds(now));
    setup.rig.publish(latest);
    // This chart stands outside the dashboard but shares its state, so a window chosen there
    // changes the marks here.
    TirelDashboardChart cpu(dashboard.state(), TirelDashboardChart::Kind::cpu, 148);
    auto* chart = &cpu;
    // Appends to the settings store that the dashboard was built with, at a time counted back from
    // the same `now` as the published sample.
    auto alert = [&](std::int64_t secondsAgo) {
        TirelAlertRecord::append(
            setup.rig.settings.store,
            {QDateTime::fromSecsSinceEpoch(now - secondsAgo, Qt::UTC), TirelAlertRule::processCPU,
             QStringLiteral("spin has used 100 % CPU for 5 minutes"), QString(), QStringLiteral("notification")});
    };
    alert(1800);
    alert(2 * 3600); // before the hour
    EXPECT_TRUE(chart->alertMarks().empty()) << "the minutes in memory are not marked";
    dashboard.state().setHistoryMinutes(60);
    ASSERT_TRUE(eventually([&] { return chart->alertMarks().size() == 1; }));
    // An alert 1800 seconds back in a window of 3600 sits at the middle. The tolerance of 0.02
    // allows 72 seconds, enough for a window that does not end exactly at `now`. The alert from
    // two hours ago lies before the start and gets no mark.
    EXPECT_NEAR(chart->alertMarks().front(), 0.5, 0.02);
    alert(600); // a new alert shows at once
    // Checked without letting events run: the mark must be there as soon as the record is
    // appended.
    ASSERT_EQ(chart->alertMarks().size(), 2u);
}

} // namespace
} // namespace quarno
