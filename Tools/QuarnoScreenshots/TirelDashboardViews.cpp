// The dashboard, the overlay and the settings window, with fixture samples.

#include "FixtureParts.h"
#include "ScreenshotRegistry.h"

#include "QuarnoFoundation/Clock.h"
#include "QuarnoPlatform/AccessibilitySettings.h"
#include "QuarnoPlatform/CompositorStatus.h"
#include "QuarnoPlatform/DesktopCornerSettings.h"
#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoPlatform/SystemEvents.h"
#include "QuarnoTirel/Shell/TirelAlertRecord.h"
#include "QuarnoTirel/Shell/TirelHotCorners.h"
#include "QuarnoTirel/Shell/TirelModel.h"
#include "QuarnoTirel/Shell/TirelPanel.h"
#include "QuarnoTirel/Shell/TirelPointer.h"
#include "QuarnoTirel/Shell/TirelQueuedSampler.h"
#include "QuarnoTirel/Views/TirelAlertsTab.h"
#include "QuarnoTirel/Views/TirelDashboard.h"
#include "QuarnoTirel/Views/TirelDetailPane.h"
#include "QuarnoTirel/Views/TirelOverlay.h"
#include "QuarnoTirel/Views/TirelSettings.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <deque>

namespace quarno {

namespace {

using Kind = ScreenshotView::Kind;
using ScreenshotFixtures::HeldSleep;
using ScreenshotFixtures::hosted;
using ScreenshotFixtures::StillClock;

// The date of the newest sample and the reading of the fixture's clock. fixedNow repeats the
// number; change both together, or the views would judge the samples against another time.
const auto fixtureEnd =
    std::chrono::system_clock::time_point(std::chrono::seconds(1'798'711'200)); // 2026-12-31 10:00 UTC

// A missing value stays distinct from zero: without the last two arguments the disk rates are
// unknown, not 0 bytes per second.
ProcessSample process(std::int32_t pid, const char* name, std::optional<double> cpu, std::uint64_t memory,
                      std::optional<double> read = std::nullopt, std::optional<double> write = std::nullopt) {
    ProcessSample p;
    p.id = pid;
    p.name = name;
    p.cpu = cpu;
    p.memory = memory;
    p.diskReadBytesPerSecond = read;
    p.diskWriteBytesPerSecond = write;
    return p;
}

// The desktop of the fixtures: no battery, two GPUs, Wi-Fi, busy processes.
TirelSnapshot desktop(int index, bool laptop) {
    // Runs between 0 and 1 and repeats about every 57 samples, just under two minutes. Each value
    // depends on the index alone, so every run draws the same charts.
    const double wave = std::sin(index / 9.0) * 0.5 + 0.5;
    TirelSnapshot s;
    // Samples lie two seconds apart and end at fixtureEnd: index 450 has that very time, index 0
    // is 900 seconds earlier, which makes a history of 15 minutes.
    s.date = fixtureEnd - std::chrono::seconds(2 * (450 - index));
    s.cpuUser = 18 + 14 * wave;
    // Squaring the sine keeps the share between 6 and 11. With 18 to 32 for user time, the total
    // stays between 24 and 43.
    s.cpuSystem = 6 + 5 * std::sin(index / 4.0 + 1) * std::sin(index / 4.0 + 1);
    s.cpu = *s.cpuUser + *s.cpuSystem;
    // The newest sample gets round figures, and they still add up: 25 + 12.5 = 37.5. The current
    // reading thus does not depend on where the wave happens to be.
    if (index == 450) {
        s.cpuUser = 25;
        s.cpuSystem = 12.5;
        s.cpu = 37.5;
    }
    // Ten cores, from 20 for core 0 to 74 for core 9. Core 7 has no reading, so the views must
    // cope with a hole in the middle of the list. The 6 and 4 in the topology below match this
    // count.
    for (int core = 0; core < 10; ++core)
        s.cpuPerCore.push_back(core == 7 ? std::nullopt : std::optional(20.0 + core * 6));
    s.cpuTopology = {{"Performance", 6, 12}, {"Efficiency", 4, 4}};
    s.loadAverages = std::vector<double>{2.41, 1.87, 1.52};
    s.uptime = 90'061;
    s.memoryTotal = 16ull << 30;
    s.memoryActive = (6ull << 30) + static_cast<std::uint64_t>(wave * (1ull << 30));
    s.memoryWired = 2ull << 30;
    s.memoryCompressed = 1ull << 29;
    // Used is the sum of the three parts, 8.5 to 9.5 GiB. With 3 GiB free it stays below the 16
    // GiB total, so the difference belongs to neither figure.
    s.memoryUsed = *s.memoryActive + *s.memoryWired + *s.memoryCompressed;
    s.memoryFree = 3ull << 30;
    s.pressure = "Normal";
    s.swapUsed = 1ull << 30;
    s.swapTotal = 2ull << 30;
    s.vmRates = VMTransferRates{40'000 * wave, 12'000, 0, 2'048};
    s.diskTotal = 1'000'000'000'000;
    s.diskAvailable = 250'000'000'000;
    s.diskUsed = 700'000'000'000; // 50 GB reserved for root
    // Three samples in a row, 300 to 302, come without network rates, which leaves a break of six
    // seconds in both curves.
    const bool gap = index >= 300 && index < 303;
    // The first sample has no rates either, as a rate needs an earlier reading to compare with.
    // Index 305 is left out so that the line after this block can give it a receive rate alone.
    if (index > 0 && !gap && index != 305) {
        s.receiveRate = 350'000 + 900'000 * wave * wave;
        s.sendRate = 60'000 + 120'000 * (1 - wave);
    }
    // The send curve misses one point while the receive curve jumps to 2'000'000; elsewhere it
    // stays at or below 350'000 + 900'000 = 1'250'000, so the peak stands out.
    if (index == 305) s.receiveRate = 2'000'000;
    s.receivedSinceLaunch = 3'400'000'000;
    s.sentSinceLaunch = 620'000'000;
    s.networkInterfaces = {"enp5s0", "wlp3s0"};
    // The list is not sorted by CPU use: cc1plus, the busiest at 98.5, comes eleventh. Some
    // entries have no CPU reading, which differs from ssh-agent's 0.0, and one name contains angle
    // brackets to show that it stays plain text.
    s.processes = {process(812, "firefox", 31.4, 2'100'000'000, 120'000, 8'000),
                   process(1203, "gnome-shell", 12.2, 640'000'000),
                   process(44, "kworker/u64:2", std::nullopt, 0),
                   process(2201, "code", 8.9, 1'300'000'000, 4'000, 90'000),
                   process(3100, "pipewire", 2.1, 40'000'000),
                   process(3111, "Xwayland", 1.4, 180'000'000),
                   process(4012, "tirel <beta>", 0.8, 90'000'000),
                   process(5020, "ssh-agent", 0.0, 6'000'000),
                   process(5301, "bash", std::nullopt, 5'000'000),
                   process(6001, "make", 24.0, 120'000'000, 2'000'000, 3'500'000),
                   process(6002, "cc1plus", 98.5, 600'000'000),
                   process(6003, "ld", 11.0, 900'000'000)};
    // The second GPU has a name but no load reading, so both cases appear side by side.
    s.gpus = {{1, "AMD Radeon RX 7600", 23.5}, {2, "Intel UHD Graphics 770", std::nullopt}};
    // On the desktop these fields stay unset rather than zero, which is how a machine without a
    // battery looks to the views.
    if (laptop) {
        BatterySample battery;
        battery.charge = 76.5;
        battery.charging = true;
        battery.charged = false;
        battery.minutesToFull = 125;
        s.battery = battery;
        BatteryHealthSample health;
        health.maximumCapacity = 91.2;
        health.condition = "Normal";
        s.batteryHealth = health;
        s.batteryCycleCount = 123;
        s.powerSource = "AC Power";
    }
    s.thermalState = "Nominal";
    return s;
}

// The hot-corner controller's world: the desktop uses the top-left corner, the session
// is unlocked on the console, the pointer rests mid-screen.
struct CornerDesktop final : DesktopCornerSettings {
    // Answers for every corner and never returns an empty value, so the controller always has a
    // reading. Only "tl" has an action other than 0, and settings(3, true) picks that corner to
    // bring up the conflict.
    std::optional<CornerAction> read(const QString& corner) override {
        return corner == QLatin1String("tl") ? CornerAction{2, 0} : CornerAction{0, 0};
    }
};

struct UnlockedSession final : SystemEvents {
    // Publishes a default session while constructing, so the state is known before the hot-corner
    // controller first asks.
    UnlockedSession() { updateSession(Session{}); }
};

struct RestingPointer final : TirelPointer {
    QPoint position() const override { return {640, 400}; }
    std::uint64_t modifierFlags() const override { return 0; }
    // One screen of 1280 × 800; the pointer at 640, 400 lies in its centre, far from every corner.
    std::vector<Screen> screens() const override { return {{QRect(0, 0, 1280, 800), QStringLiteral("1")}}; }
};

// Owns what a fixture view reads; deleted after the view.
struct Fixture : QObject {
    // Members are built from top to bottom and destroyed in reverse. The settings file needs the
    // folder, and the model refers to everything above it, so the folder stays first and the model
    // last.
    QTemporaryDir folder;
    SettingsStore settings{folder.filePath(QStringLiteral("settings.json"))};
    AccessibilitySettings accessibility;
    CornerDesktop desktopCorners;
    UnlockedSession session;
    RestingPointer pointer;
    StillClock clock{fixtureEnd};
    // The model takes ownership through a unique_ptr below. The plain pointers to the sampler and
    // the sleep are kept only so that feed can reach them, and they are valid as long as the model
    // is.
    TirelQueuedSampler* sampler = new TirelQueuedSampler;
    // Refers to the queue inside the sampler, so it must be declared after the sampler and before
    // nothing that outlives it.
    std::deque<TirelSnapshot>& queue = sampler->queue;
    HeldSleep* sleep = new HeldSleep;
    TirelModel model{std::unique_ptr<TirelSampler>(sampler), std::unique_ptr<TirelLoopSleep>(sleep), settings,
                     std::make_unique<TirelHotCorners>(settings, desktopCorners, session, pointer, clock)};

    // Plays the whole history into the model without any real waiting. Without samples the model
    // is not even started, which gives the dashboard its waiting state.
    void feed(bool withSamples, bool laptop = false) {
        if (!withSamples) return;
        // All 451 snapshots are queued before start, so the sampler has one ready whenever the
        // model asks.
        for (int i = 0; i <= 450; ++i) queue.push_back(desktop(i, laptop));
        model.start();
        QCoreApplication::processEvents();
        // Each held sleep is the model's pause between two samples; running what it holds moves
        // the loop on by one. The loop ends with the queue and leaves the last sleep held, so
        // nothing asks for a sample that is not there.
        while (!queue.empty() && sleep->pending) {
            auto next = std::move(sleep->pending);
            // Cleared before the call, because the call normally sets the next sleep. Clearing it
            // afterwards would throw that one away and stop the history early; moving alone need
            // not leave the member empty.
            sleep->pending = nullptr;
            next();
        }
    }
};

// Must name the same second as fixtureEnd.
QDateTime fixedNow() { return QDateTime::fromSecsSinceEpoch(1'798'711'200, Qt::UTC); }

QWidget* dashboard(bool samples, const QString& expanded, const QString& hidden = {}) {
    auto* fixture = new Fixture;
    // Settings are written before the view is built, so the dashboard finds them in place and
    // needs no change afterwards.
    fixture->settings.setValue(TirelDashboard::expandedKey, expanded);
    // An empty argument leaves the key unset, so the defaults apply; storing an empty list could
    // mean something else to the reader of the setting.
    if (!hidden.isEmpty()) fixture->settings.setValue(TirelDashboard::hiddenKey, hidden);
    fixture->feed(samples);
    TirelDashboard::Actions actions;
    // Actions that do nothing: a click in a rendered view opens no window, and tracked events go
    // nowhere.
    actions.toggleOverlay = [] {};
    actions.showSettings = [] {};
    actions.analyzeStorage = [] {};
    actions.track = [](QuarnoEvent) {};
    return hosted(fixture, new TirelDashboard(fixture->model, fixture->settings, fixture->accessibility, false, false,
                                              actions, fixedNow));
}

// The overlay over stripes, so its see-through backdrop and rounded corners show.
class Striped : public QWidget {
protected:
    // Bands 12 pixels wide start every 24 pixels, and the widget's own background fills the space
    // between. At a height of 900 the bands at x = 12, 36 and 60 give 0, 1 and 2 for x / 24, hence
    // blue, red, blue.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (int x = -height(); x < width(); x += 24)
            painter.fillRect(QRect(x, 0, 12, height()), x / 24 % 2 ? QColor(0xD04040) : QColor(0x4060D0));
    }
};

QWidget* overlay(std::optional<TirelModule> select, const QString& edge) {
    auto* fixture = new Fixture;
    fixture->settings.setValue(TirelDashboard::edgeKey, edge);
    // Uses the laptop samples, so the overlay also has a battery to show, unlike the dashboard
    // views.
    fixture->feed(true, true);
    TirelOverlay::Actions actions;
    actions.track = [](QuarnoEvent) {};
    auto* view = new TirelOverlay(fixture->model, fixture->settings, fixture->accessibility, actions, fixedNow);
    // This toggles, so it is called once, on a view fresh from its constructor; a second call
    // would close the details again.
    if (select) view->dashboard()->toggleDetails(*select);
    auto* stripes = new Striped;
    auto* layout = new QVBoxLayout(stripes);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    // Done after the view has been added to the layout. Qt deletes children in the order they were
    // added, so the overlay goes before the model and settings it reads.
    fixture->setParent(stripes);
    return stripes;
}

// Scrolls each detail pane's area to the pane's end once the view is laid out.
void scrollToPaneEnds(QWidget* view, int turns) {
    // Tries to scroll and, if no area was ready, puts itself back in the event queue with one turn
    // less. From 3 that makes four attempts at most.
    bool scrolled = false;
    for (QScrollArea* area : view->findChildren<QScrollArea*>()) {
        const auto* pane = area->widget()->findChild<TirelDetailPane*>();
        QScrollBar* bar = area->verticalScrollBar();
        // A maximum of 0 means there is nothing to scroll, which is also how an area looks before
        // its layout has run. Such areas do not count as scrolled, so another attempt follows.
        if (!pane || bar->maximum() == 0) continue;
        // Puts the pane's lower edge on the lower edge of the viewport. If the pane ends at 1500
        // in the content and the viewport is 800 high, the value is 700; the scroll bar clamps
        // what lies outside its range.
        bar->setValue(pane->mapTo(area->widget(), QPoint(0, pane->height())).y() - area->viewport()->height());
        scrolled = true;
    }
    // The view is the timer's context object, so a pending attempt is dropped when the view is
    // deleted.
    if (!scrolled && turns > 0) QTimer::singleShot(0, view, [view, turns] { scrollToPaneEnds(view, turns - 1); });
}

QWidget* scrolledToPaneEnds(QWidget* view) {
    // Even the first attempt waits for the event loop, since the view has no final layout while it
    // is being made.
    QTimer::singleShot(0, view, [view] { scrollToPaneEnds(view, 3); });
    return view;
}

QWidget* settings(int tab, bool cornerConflict = false) {
    auto* fixture = new Fixture;
    if (cornerConflict) {
        // The desktop's own corner: the form shows the conflict and the suggested modifier.
        fixture->settings.setValue(QStringLiteral("tirelCornerEnabled"), true);
        // The corner that CornerDesktop reports as taken. Both keys have to be stored before
        // start, which sets the controller going with them.
        fixture->settings.setValue(QStringLiteral("tirelCorner"), QStringLiteral("tl"));
        fixture->model.hotCorners()->start();
    }
    fixture->settings.setValue(QStringLiteral("tirelHiddenModules"), QStringLiteral("gpu"));
    fixture->settings.setValue(QStringLiteral("tirelClockZones"), QStringLiteral("Asia/Tokyo,Europe/London"));
    // Set on the model rather than by claiming a shortcut, so the message appears on any machine.
    fixture->model.setShortcutError(QStringLiteral("Ctrl+Alt+Super+P is used by another app."));
    auto* view = new TirelSettings(fixture->model, fixture->settings, fixture->accessibility,
                                   ScreenshotFixtures::settingsSections());
    // The index follows the order of the tabs in TirelSettings. The registrations below use 0 to
    // 3, so a tab inserted before one of these would change which page they show.
    view->tabs()->setCurrentIndex(tab);
    return hosted(fixture, view);
}

// The Alerts tab with a rule switched on beside the defaults and three alerts recorded.
QWidget* alertSettings() {
    auto* fixture = new Fixture;
    fixture->settings.setValue(QStringLiteral("tirelAlertThermal"), true);
    const QDateTime when = QDateTime(QDate(2027, 1, 3), QTime(9, 41), Qt::UTC);
    // Listed from oldest to newest: 9:41, then 1260 seconds later 10:02, and 3000 seconds after
    // the first 10:31.
    const TirelAlertRecord::Entry entries[] = {
        {when, TirelAlertRule::startupDisk, QStringLiteral("The startup disk is almost full"),
         QStringLiteral("18.4 GB free (7 %). The disk map shows what takes the space."),
         QStringLiteral("notification")},
        {when.addSecs(1260), TirelAlertRule::memoryPressure,
         QStringLiteral("Memory has been under pressure for 1 minute"),
         QStringLiteral("The largest processes: firefox (3.2 GiB), code (1.9 GiB), slack (1.1 GiB)."),
         QStringLiteral("notification")},
        {when.addSecs(3000), TirelAlertRule::processCPU, QStringLiteral("firefox has used 100 % CPU for 5 minutes"),
         QStringLiteral("Process 4242. 100 % is one full core."), QStringLiteral("notification")},
    };
    // Appended in the order of time and before the settings view is built, so the tab finds all
    // three when it is created.
    for (const auto& entry : entries) TirelAlertRecord::append(fixture->settings, entry);
    auto* view = new TirelSettings(fixture->model, fixture->settings, fixture->accessibility,
                                   ScreenshotFixtures::settingsSections());
    // Finds the page by what it contains, not by its number, so this view does not depend on the
    // order of the tabs.
    for (int i = 0; i < view->tabs()->count(); ++i)
        if (view->tabs()->widget(i)->findChild<TirelAlertsTab*>()) view->tabs()->setCurrentIndex(i);
    return hosted(fixture, view);
}

// The real panel over a striped window, as it shows on a desktop: translucent with a
// compositor, solid and masked without one. Only --real shows the panel on the screen.
class Desktop : public Striped {
public:
    Desktop() {
        fixture_ = new Fixture;
        fixture_->setParent(this);
        fixture_->feed(true);
        TirelOverlay::Actions actions;
        actions.track = [](QuarnoEvent) {};
        panel_ = new TirelPanel(this);
        auto* layout = new QVBoxLayout(panel_);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* content =
            new TirelOverlay(fixture_->model, fixture_->settings, fixture_->accessibility, actions, fixedNow);
        layout->addWidget(content);
        // Connected before the compositor state is set, so a change reported by that call already
        // reaches the content.
        QObject::connect(panel_, &TirelPanel::compositedChanged, content, &TirelOverlay::setComposited);
        compositor_ = CompositorStatus::createDefault(this);
        panel_->setCompositorActive(compositor_->isActive());
        // Sets the starting state directly, as a signal for changes cannot be relied on when
        // nothing changes. The content follows the panel's own answer, not the compositor's, so
        // the two always agree on how to draw.
        content->setComposited(panel_->isComposited());
    }

protected:
    void showEvent(QShowEvent* event) override {
        Striped::showEvent(event);
        // The panel is placed in screen coordinates, which are only right once the window has its
        // position; the delay gives the window system time for that. With this as context, the
        // timer lapses if the window goes first.
        QTimer::singleShot(100, this, [this] {
            // Covers the right-hand 560 pixels at full height. In the 700-pixel view the panel
            // starts at x = 140 and leaves that much of the stripes uncovered.
            panel_->setGeometry(QRect(mapToGlobal(QPoint(width() - 560, 0)), QSize(560, height())));
            panel_->show();
        });
    }

private:
    // Both plain pointers are children of this widget and are deleted by Qt, not here.
    Fixture* fixture_;
    TirelPanel* panel_;
    std::unique_ptr<CompositorStatus> compositor_;
};

QWidget* overlayOnDesktop() { return new Desktop; }

} // namespace

// No samples and no expanded modules: the model is never started.
QUARNO_SCREENSHOT({QStringLiteral("tirel-dashboard-waiting"), QSize(900, 760), Kind::window,
                   [] { return dashboard(false, {}); }});
QUARNO_SCREENSHOT({QStringLiteral("tirel-dashboard"), QSize(900, 760), Kind::window,
                   [] { return dashboard(true, QStringLiteral("cpu,memory")); }});
// What opens on a 1280 × 800 screen under a 24-pixel panel, with a 25-pixel title bar.
QUARNO_SCREENSHOT({QStringLiteral("tirel-dashboard-1280x800"), QSize(900, 751), Kind::window,
                   [] { return dashboard(true, QStringLiteral("cpu,disk")); }});
QUARNO_SCREENSHOT({QStringLiteral("tirel-dashboard-wide"), QSize(1400, 760), Kind::window,
                   [] { return dashboard(true, QStringLiteral("cpu,memory,network,disk")); }});
QUARNO_SCREENSHOT({QStringLiteral("tirel-dashboard-minimum"), QSize(460, 400), Kind::window,
                   [] { return dashboard(true, QStringLiteral("processes")); }});
// The CPU module is both expanded and hidden, so the view also shows which of the two settings
// wins.
QUARNO_SCREENSHOT({QStringLiteral("tirel-dashboard-all-hidden"), QSize(900, 500), Kind::window, [] {
                       return dashboard(true, QStringLiteral("cpu"),
                                        QStringLiteral("cpu,memory,network,disk,processes,battery,clocks,gpu,quarno"));
                   }});
QUARNO_SCREENSHOT({QStringLiteral("tirel-overlay"), QSize(560, 900), Kind::window,
                   [] { return overlay(std::nullopt, QStringLiteral("right")); }});
QUARNO_SCREENSHOT({QStringLiteral("tirel-overlay-narrow-detail"), QSize(560, 900), Kind::window,
                   [] { return overlay(TirelModule::memory, QStringLiteral("right")); }});
// The end of a long detail pane, scrolled to as a user would: its last chart's ranges.
QUARNO_SCREENSHOT({QStringLiteral("tirel-overlay-memory-end"), QSize(560, 900), Kind::window,
                   [] { return scrolledToPaneEnds(overlay(TirelModule::memory, QStringLiteral("right"))); }});
// The same overlay at 960 pixels instead of 560, which gives the details room that the narrow
// views do not have.
QUARNO_SCREENSHOT({QStringLiteral("tirel-overlay-detail-right"), QSize(960, 900), Kind::window,
                   [] { return overlay(TirelModule::cpu, QStringLiteral("right")); }});
QUARNO_SCREENSHOT({QStringLiteral("tirel-overlay-detail-left"), QSize(960, 900), Kind::window,
                   [] { return overlay(TirelModule::cpu, QStringLiteral("left")); }});
QUARNO_SCREENSHOT({QStringLiteral("tirel-settings-general"), QSize(), Kind::window, [] { return settings(0); }});
QUARNO_SCREENSHOT({QStringLiteral("tirel-settings-modules"), QSize(), Kind::window, [] { return settings(1); }});
QUARNO_SCREENSHOT({QStringLiteral("tirel-settings-clocks"), QSize(), Kind::window, [] { return settings(2); }});
QUARNO_SCREENSHOT({QStringLiteral("tirel-settings-hot-corners"), QSize(), Kind::window, [] { return settings(3); }});
QUARNO_SCREENSHOT({QStringLiteral("tirel-settings-hot-corners-conflict"), QSize(), Kind::window,
                   [] { return settings(3, true); }});
QUARNO_SCREENSHOT({QStringLiteral("tirel-settings-alerts"), QSize(), Kind::window, [] { return alertSettings(); }});
QUARNO_SCREENSHOT({QStringLiteral("tirel-overlay-on-desktop"), QSize(700, 900), Kind::window,
                   [] { return overlayOnDesktop(); }});

} // namespace quarno
