// The dashboard's long windows over a week of stored minutes, "At …" and the History tab.

#include "FixtureParts.h"
#include "ScreenshotRegistry.h"

#include "QuarnoFoundation/Clock.h"
#include "QuarnoPlatform/AccessibilitySettings.h"
#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoTirel/Shell/TirelHotCorners.h"
#include "QuarnoTirel/Shell/TirelLongHistory.h"
#include "QuarnoTirel/Shell/TirelModel.h"
#include "QuarnoTirel/Shell/TirelQueuedSampler.h"
#include "QuarnoTirel/Views/TirelDashboard.h"
#include "QuarnoTirel/Views/TirelMomentView.h"
#include "QuarnoTirel/Views/TirelSettings.h"
#include "QuarnoTirelStore/TirelHistoryDatabase.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cmath>

namespace quarno {

namespace {

using Kind = ScreenshotView::Kind;
using ScreenshotFixtures::HeldSleep;
using ScreenshotFixtures::hosted;
using ScreenshotFixtures::StillClock;

// Builds the pictures of the long history windows from one synthetic week of minute rows. The rows
// are computed from their start time alone and written once to a temporary database, whose path
// the fixtures share. A fixture joins that database to a model, settings of its own and a clock
// standing at fixtureEnd, and attaches the history before the model starts. The dashboard builder
// then turns the event loop until its window has samples, while the moment view takes one computed
// row and needs no database.
constexpr std::int64_t fixtureEnd = 1'798'711'200; // 2026-12-31 10:00 UTC
constexpr std::int64_t day = 86'400;

// A week of a working machine: busy days, quiet nights, switched off each night from 1 to
// 7 o'clock, and one restart.
TirelHistoryRow storedMinute(std::int64_t start) {
    const double hour = static_cast<double>((start % day) / 60) / 60;
    // Half a sine wave from 7 to 22 o'clock, highest at 14:30. Outside those hours the sine is
    // negative and max holds it at 0. At 10:42 hour is 10.7 and busy about 0.70.
    const double busy = std::max(0.0, std::sin((hour - 7) / 15 * 3.14159));
    const double ripple = std::sin(static_cast<double>(start) / 700) * 0.5 + 0.5;
    TirelHistoryRow row;
    row.start = start;
    // The number changes at midnight and again at 13:00, which is the restart. Day 20818 has
    // session 20818 in the morning and 21818 from 13:00; adding 1000 cannot meet another day's
    // number within one week.
    row.session = row.sessionLast = start / day + (hour >= 13 ? 1000 : 0);
    row.bootFirst = static_cast<double>(start);
    // Thirty samples 2 s apart span 58 s from the first to the last, so this agrees with the
    // sample count below.
    row.bootLast = row.bootFirst + 58;
    row.samples = 30;
    const auto put = [&](TirelMetric metric, double average, double peak) { row[metric] = {average, peak}; };
    // The first four minutes of an hour get 35 points more, which puts narrow spikes on the curve
    // even at night. User and system below split the value 75 to 25, and their peaks, 1.2 and 0.4,
    // add up to the 1.6 of the total.
    const double cpu = 4 + 40 * busy * ripple + (start % 3600 < 240 ? 35 : 0);
    put(TirelMetric::cpu, cpu, cpu * 1.6);
    put(TirelMetric::cpuUser, cpu * 0.75, cpu * 1.2);
    put(TirelMetric::cpuSystem, cpu * 0.25, cpu * 0.4);
    put(TirelMetric::memoryUsed, 5.5e9 + 4e9 * busy, 6e9 + 4e9 * busy);
    // The average stays 0 and only the peak rises, from about 12:21 to 16:39, when busy is above
    // 0.9.
    put(TirelMetric::memoryPressure, 0, busy > 0.9 ? 1 : 0);
    put(TirelMetric::swapUsed, 9e8, 9e8);
    put(TirelMetric::receiveRate, 40'000 + 900'000 * busy * ripple * ripple, 2e6);
    put(TirelMetric::sendRate, 8'000 + 100'000 * busy * (1 - ripple), 4e5);
    put(TirelMetric::diskRead, 20'000 + 600'000 * busy * ripple, 3e6);
    put(TirelMetric::diskWrite, 60'000 + 400'000 * busy, 2e6);
    put(TirelMetric::thermalState, 0, 0);
    put(TirelMetric::rootAvailable, 2.5e11, 2.5e11);
    row.memoryTotal = 16ull << 30;
    row.powerSource = "AC Power";
    row.gpus[1] = {10 + 30 * busy * ripple, 60 * busy};
    // Repeats the formulas of the diskRead and diskWrite totals above, so this one disk accounts
    // for all of them. Change both together.
    row.disks[259] = {{20'000 + 600'000 * busy * ripple, 3e6}, {60'000 + 400'000 * busy, 2e6}};
    row.topOf(TirelTopKind::cpu) = {
        {6002, 9100, "cc1plus", 41.5 * busy + 1}, {812, 300, "firefox", 12.2}, {1203, 120, "gnome-shell", 4.1}};
    row.topOf(TirelTopKind::memory) = {{812, 300, "firefox", 2.1e9}, {2201, 800, "code", 1.3e9}};
    row.topOf(TirelTopKind::disk) = {{6001, 9000, "make", 1.8e8 * busy}};
    row.topOf(TirelTopKind::traffic) = {{812, 300, "firefox", 4.2e7 * ripple}};
    return row;
}

// Whole hours in UTC: 01:00 is the first minute left out and 07:00 the first one stored again.
bool switchedOff(std::int64_t start) {
    const auto hour = (start % day) / 3600;
    return hour >= 1 && hour < 7;
}

// Filled once per run; every view reads the same file.
const QString& storedWeek() {
    // Static, so the folder and the file in it outlast every fixture and go when the program ends.
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("history.sqlite3"));
        std::vector<TirelHistoryRow> rows;
        // The last row starts at 09:44, which leaves the final quarter of an hour without stored
        // minutes. Seven nights of six hours are skipped, so 7545 rows remain.
        for (std::int64_t start = fixtureEnd - 7 * day; start < fixtureEnd - 15 * 60; start += 60)
            if (!switchedOff(start)) rows.push_back(storedMinute(start));
        auto database =
            TirelHistoryDatabase::openForWriting(file.toStdString(), std::chrono::system_clock::now()).database;
        // Without a database nothing is written and the path is returned all the same. The writer
        // goes out of scope before a caller gets the path.
        if (database) database->write(rows);
        return file;
    }();
    return path;
}

// A model with the stored week and a last sample at the fixtures' end.
struct HistoryFixture : QObject {
    // Members are built in this order: the folder before the settings file inside it, the settings
    // and the clock before the history that takes them.
    QTemporaryDir folder;
    SettingsStore settings{folder.filePath(QStringLiteral("settings.json"))};
    AccessibilitySettings accessibility;
    // The model's unique_ptr takes over this object and the sleep below. The plain pointers are
    // kept for access and must not be deleted.
    TirelQueuedSampler* sampler = new TirelQueuedSampler;
    HeldSleep* sleep = new HeldSleep;
    TirelModel model{std::unique_ptr<TirelSampler>(sampler), std::unique_ptr<TirelLoopSleep>(sleep), settings, nullptr};
    // Standing still, so folding and retention see the same week every run.
    StillClock clock{std::chrono::system_clock::time_point(std::chrono::seconds(fixtureEnd))};
    TirelLongHistory history{storedWeek().toStdString(), settings, clock};

    HistoryFixture() {
        model.setLongHistory(&history);
        TirelSnapshot last;
        last.date = std::chrono::system_clock::time_point(std::chrono::seconds(fixtureEnd));
        last.cpu = 12;
        last.memoryTotal = 16ull << 30;
        // Queued before start(), so the model finds a sample on its first round; the events
        // processed afterwards let it arrive.
        sampler->queue.push_back(last);
        model.start();
        QCoreApplication::processEvents();
    }
};

QWidget* longDashboard(int minutes) {
    auto* fixture = new HistoryFixture;
    fixture->settings.setValue(TirelDashboard::expandedKey, QStringLiteral("cpu,network"));
    TirelDashboard::Actions actions;
    actions.toggleOverlay = [] {};
    actions.showSettings = [] {};
    actions.analyzeStorage = [] {};
    actions.track = [](QuarnoEvent) {};
    auto* view = new TirelDashboard(fixture->model, fixture->settings, fixture->accessibility, false, false, actions,
                                    [] { return QDateTime::fromSecsSinceEpoch(fixtureEnd, Qt::UTC); });
    // findData gives -1 for a length the picker does not offer, which would clear the selection.
    // The callers pass 1440 (24 × 60) and 10080 (7 × 1440).
    view->historyPicker()->setCurrentIndex(view->historyPicker()->findData(minutes));
    QWidget* container = hosted(fixture, view);
    container->resize(1000, 760);
    container->show(); // a window loads while it is on screen
    QDeadlineTimer deadline(20'000);
    // Ends as soon as samples are there. After 20 s the container is returned anyway, with a
    // window that is still empty.
    while (view->state().window().samples.empty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    container->hide();
    return container;
}

QWidget* moment() {
    auto* view = new TirelMomentView;
    // 2026-12-30 10:42 UTC, a minute inside the stored week and before that day's restart.
    const std::int64_t start = fixtureEnd - day + 42 * 60;
    const QDateTime at = QDateTime::fromSecsSinceEpoch(start, Qt::UTC);
    view->show(storedMinute(start), at, at);
    return view;
}

QWidget* historySettings(bool paused) {
    auto* fixture = new HistoryFixture;
    auto* view = new TirelSettings(fixture->model, fixture->settings, fixture->accessibility,
                                   ScreenshotFixtures::settingsSections());
    // Picks the last tab by position, so a tab added behind it would change the picture.
    view->tabs()->setCurrentIndex(view->tabs()->count() - 1);
    // Written once the view exists, so the open page has to take up the change.
    if (paused) fixture->settings.setValue(TirelLongHistory::enabledKey, false);
    return hosted(fixture, view);
}

} // namespace

QUARNO_SCREENSHOT({QStringLiteral("tirel-dashboard-24-hours"), QSize(1000, 760), Kind::window,
                   [] { return longDashboard(1440); }});
QUARNO_SCREENSHOT({QStringLiteral("tirel-dashboard-7-days"), QSize(1000, 760), Kind::window,
                   [] { return longDashboard(10080); }});
QUARNO_SCREENSHOT({QStringLiteral("tirel-moment"), QSize(720, 460), Kind::section, moment});
QUARNO_SCREENSHOT({QStringLiteral("tirel-settings-history"), QSize(), Kind::window,
                   [] { return historySettings(false); }});
QUARNO_SCREENSHOT({QStringLiteral("tirel-settings-history-off"), QSize(), Kind::window,
                   [] { return historySettings(true); }});

} // namespace quarno
