// The dashboard's detail sections in their panes, with fixture samples and history.

#include "ScreenshotRegistry.h"

#include "QuarnoPlatform/AccessibilitySettings.h"
#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoTirel/Sections/QuarnoIntegrationView.h"
#include "QuarnoTirel/Sections/TirelProcessActions.h"
#include "QuarnoTirel/Sections/TirelProcessConfirmation.h"
#include "QuarnoTirel/Sections/TirelProcessFailureNote.h"
#include "QuarnoTirel/Sections/TirelProcessRankings.h"
#include "QuarnoTirel/Sections/TirelProcessRowMenu.h"
#include "QuarnoTirel/Shell/TirelHotCorners.h"
#include "QuarnoTirel/Shell/TirelModel.h"
#include "QuarnoTirel/Shell/TirelQueuedSampler.h"
#include "QuarnoTirel/Views/TirelDashboardState.h"
#include "QuarnoTirel/Views/TirelDetailPane.h"
#include "QuarnoTirelCore/Platform/ProcessControl.h"

#include <QCoreApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cmath>
#include <deque>

namespace quarno {

namespace {

using Kind = ScreenshotView::Kind;
using Clock = std::chrono::system_clock;

// Builds pictures of the detail sections and of the process menu, outcomes and confirmations.
// Snapshots made by desktop(), laptop() or history() are queued in a Rig, whose constructor drives
// the model until it has taken them; a detail pane is then set on the Rig's dashboard state. The
// Rig lives on the heap and is deleted with the holder widget that is returned. The process
// pictures also replace the process control with a scripted one before the pane is made, so rows
// and menus do not depend on what runs on the machine.
const Clock::time_point end = Clock::time_point(std::chrono::seconds(1'798'711'200)); // 2026-12-31 10:00 UTC

// The same second as `end`, as a QDateTime for the dashboard state. The two must change together,
// or the samples would slide out of the 15 minutes on show.
QDateTime endTime() { return QDateTime::fromSecsSinceEpoch(1'798'711'200, Qt::UTC); }

// Stands in for the pause between samples. The length is ignored and the callback is posted to the
// event loop, not called inside start(), so the model advances only while events are processed and
// rounds do not nest.
struct NoWait final : TirelLoopSleep {
    void start(double, std::function<void()> done) override { QTimer::singleShot(0, std::move(done)); }
    void cancel() override {}
};

// A model that has sampled the given snapshots, its settings and one dashboard's state.
struct Rig {
    // The order matters: the settings file lies in the folder, and the model and the state are
    // built from the members above them. Destruction runs the other way, so the state goes first.
    QTemporaryDir folder;
    SettingsStore settings{folder.filePath(QStringLiteral("settings.json"))};
    AccessibilitySettings accessibility;
    // Owned by the model through the unique_ptr below. This pointer stays valid as long as the
    // model and serves to fill and watch the queue.
    TirelQueuedSampler* sampler = new TirelQueuedSampler;
    TirelModel model{std::unique_ptr<TirelSampler>(sampler), std::make_unique<NoWait>(), settings, nullptr};
    TirelDashboardState state{model, settings, accessibility, false, [] { return endTime(); }};

    explicit Rig(std::vector<TirelSnapshot> samples) {
        // The whole queue is filled before start(), so the samples are taken in one run, oldest
        // first. With no samples the wait below ends at once and the model keeps nothing, which is
        // what the empty pictures need.
        for (TirelSnapshot& s : samples) sampler->queue.push_back(std::move(s));
        model.start();
        while (!sampler->queue.empty()) QCoreApplication::processEvents();
        // The queue is empty as soon as the last snapshot is taken, which may be before it is
        // delivered; one more turn of the loop gives it the chance to arrive.
        QCoreApplication::processEvents();
    }
};

// Read and write default to absent, which is different from 0: pipewire has no disk rates, while
// the process with markup in its name has rates of zero.
ProcessSample process(std::int32_t pid, std::string name, std::optional<double> cpu, std::uint64_t memory,
                      std::optional<double> read = std::nullopt, std::optional<double> write = std::nullopt) {
    return {pid, std::move(name), cpu, memory, read, write};
}

constexpr std::uint64_t GiB = 1024ull * 1024 * 1024;

// A desktop: no battery, two GPUs (one silent), two Wi-Fi radios (one off).
TirelSnapshot desktop(Clock::time_point date) {
    TirelSnapshot s;
    s.date = date;
    // The sum of the user and system shares below, 25.0 + 12.5.
    s.cpu = 37.5;
    s.cpuUser = 25.0;
    s.cpuSystem = 12.5;
    // Ten readings for the 8 + 2 in the topology below. The fourth is absent, so one core has to
    // be drawn without a value.
    s.cpuPerCore = {61.2, 48.0, 33.3, std::nullopt, 12.5, 8.0, 95.5, 40.0, 22.1, 5.0};
    s.cpuTopology = {{"Performance", 4, 8}, {"Efficiency", 2, 2}};
    s.loadAverages = std::vector<double>{2.41, 1.87, 1.52};
    // One day, one hour, one minute and one second: 86400 + 3600 + 60 + 1.
    s.uptime = 90'061;
    s.memoryTotal = 16 * GiB;
    // Equal to the active, wired and compressed parts below, 7 + 2 + 1 GiB.
    s.memoryUsed = 10 * GiB;
    s.memoryActive = 7 * GiB;
    s.memoryWired = 2 * GiB;
    s.memoryCompressed = 1 * GiB;
    // 1.5 GiB; multiplying before dividing keeps the integer arithmetic exact.
    s.memoryFree = 3 * GiB / 2;
    s.pressure = "Normal";
    s.swapUsed = 1 * GiB;
    s.swapTotal = 2 * GiB;
    s.vmRates = VMTransferRates{3.2e6, 5.1e5, 0, 1.2e5};
    s.diskTotal = 1'000'000'000'000;
    s.diskAvailable = 250'000'000'000;
    s.diskUsed = 700'000'000'000; // 50 GB reserved for root
    // The first volume repeats the disk totals above. The second has markup in its name and a long
    // mount path, to show that text appears literally and fits; the third knows only its total
    // size.
    s.volumes = {{"uuid-root", "System", "/", 1'000'000'000'000, 250'000'000'000, std::nullopt, true, 700'000'000'000},
                 {"uuid-backup", "Backup <b>drive</b>", "/media/user/a very long folder name/Backup drive",
                  2'000'000'000'000, 1'990'000'000'000, std::nullopt, false, 10'000'000'000},
                 {"/mnt/scratch", "scratch", "/mnt/scratch", 500'000'000'000, std::nullopt, std::nullopt, std::nullopt,
                  std::nullopt}};
    // The second disk reads 0 and has no write rate, so a zero and a missing value stand side by
    // side.
    s.diskIO = {{8, "nvme0n1", 12.5e6, 3.2e6}, {16, "sda", 0, std::nullopt}};
    // Covers the awkward rows: a load above 100, loads that are absent, loads of exactly 0 and a
    // name that contains markup.
    s.processes = {process(101, "firefox", 48.2, 2 * GiB, 1.2e6, 3.4e5),
                   process(102, "Xorg", 12.0, 300'000'000, std::nullopt, 2e4),
                   process(103, "code", 250.0, 3 * GiB, 4.5e6, 1e6),
                   process(104, "kworker", std::nullopt, 0),
                   process(105, "<i>tricky</i> name", 0, 40'000'000, 0, 0),
                   process(106, "pipewire", 3.3, 60'000'000),
                   process(107, "systemd", 0.1, 12'000'000, 5e3, std::nullopt),
                   process(108, "gnome-shell", 18.6, 900'000'000),
                   process(109, "ssh", std::nullopt, 9'000'000, std::nullopt, std::nullopt),
                   process(110, "cargo", 96.0, 1'500'000'000, 9e5, 7e6),
                   process(111, "bash", 0.0, 5'000'000),
                   process(112, "thunderbird", 2.0, 700'000'000, 3e4, 1e4)};
    // The pids from 113 to 116 are not in the process list above, and 114 shares its name with
    // 109. Rows therefore have to be matched by pid, not by name.
    s.processNetwork = std::vector<ProcessNetworkSample>{{101, "firefox", 2.4e6, 1.1e5}, {110, "cargo", 8.1e5, 2e3},
                                                         {113, "syncthing", 1e5, 3.2e5}, {114, "ssh", 4e3, 9e3},
                                                         {106, "pipewire", 0, 0},        {115, "dnsmasq", 100, 80},
                                                         {116, "ntpd", 10, 10}};
    s.receiveRate = 2.6e6;
    s.sendRate = 4.4e5;
    s.receivedSinceLaunch = 3 * GiB + 123'456'789;
    s.sentSinceLaunch = 412'000'000;
    s.networkInterfaces = {"enp3s0", "wlp2s0"};
    // tun0 has an address but is missing from the interfaces above.
    s.networkAddresses = {{"enp3s0", "IPv4", "192.168.1.20"},
                          {"enp3s0", "IPv6", "fe80::1c2b:3dff:fe4a:5b6c"},
                          {"tun0", "IPv4", "10.8.0.2"}};
    s.wifi = {{"wlp2s0", true, -48, -90, 36, 866.7},
              {"wlp5s0", false, std::nullopt, std::nullopt, std::nullopt, std::nullopt}};
    // The name in angle brackets would lose a part if a label read it as rich text.
    s.gpus = {{1, "Integrated Graphics", 37.5}, {2, "Discrete <GPU>", std::nullopt}};
    s.powerSource = "AC Power";
    s.thermalState = "Nominal";
    s.lowPowerMode = false;
    return s;
}

// The desktop with a battery added. The charge is a parameter so that history() can let it rise.
TirelSnapshot laptop(Clock::time_point date, double charge) {
    TirelSnapshot s = desktop(date);
    BatterySample battery;
    battery.charge = charge;
    battery.charging = true;
    battery.charged = false;
    // Two hours and five minutes, so both parts of a duration appear.
    battery.minutesToFull = 125;
    s.battery = battery;
    s.batteryCycleCount = 123;
    s.batteryHealth = BatteryHealthSample{91.2, "Normal", date};
    // Absent here and false on the desktop, which covers the unknown state as well.
    s.lowPowerMode = std::nullopt;
    return s;
}

// 15 minutes at 2 s ending at `end`: the first rates absent, a gap, a lone sample, a GPU
// that appears midway and a disk missing for two samples.
std::vector<TirelSnapshot> history(bool withBattery) {
    std::vector<TirelSnapshot> samples;
    for (int i = 0; i <= 450; ++i) {
        // i = 0 falls 900 s before `end` and i = 450 on `end` itself, so the 451 samples fill the
        // 15 minutes exactly.
        const auto date = end - std::chrono::seconds(900 - 2 * i);
        const double t = i;
        // The charge climbs from 52 to 76.5; halfway, at i = 225, it is 64.25.
        TirelSnapshot s = withBattery ? laptop(date, 52 + 24.5 * i / 450.0) : desktop(date);
        const double wave = 0.5 + 0.5 * std::sin(t / 17.0);
        s.cpuUser = 10 + 30 * wave;
        s.cpuSystem = 4 + 8 * (0.5 + 0.5 * std::sin(t / 5.0));
        // Added from the two shares so that the total agrees with them. With user from 10 to 40
        // and system from 4 to 12 it stays between 14 and 52.
        s.cpu = *s.cpuUser + *s.cpuSystem;
        s.memoryUsed = static_cast<std::uint64_t>((8 + 3 * wave) * GiB);
        s.receiveRate = 1e6 * (1 + 2 * wave);
        s.sendRate = 2e5 * (1 + std::cos(t / 9.0));
        // The third rate is a short burst: 3 samples of every 40, or 6 s in every 80 s, and 0 in
        // between.
        s.vmRates = VMTransferRates{2e6 * wave, 4e5 * (1 - wave), i % 40 < 3 ? 3e5 : 0, 0};
        s.diskIO = {{8, "nvme0n1", 8e6 * wave, 2e6 * (1 - wave)}, {16, "sda", 0, 1e5}};
        // Drops sda from two samples, 300 s and 298 s before the end.
        if (i >= 300 && i < 302) s.diskIO.pop_back();
        s.gpus[0].utilization = 20 + 40 * wave;
        // Removes the second GPU from the first 200 samples. The first one stays, so gpus[0] is
        // valid here and in the gap below.
        if (i < 200) s.gpus.pop_back();
        // A rate needs two readings, so the first sample has none. Memory is a plain level and
        // keeps its value.
        if (i == 0) {
            s.cpu = s.cpuUser = s.cpuSystem = std::nullopt;
            s.receiveRate = s.sendRate = std::nullopt;
            s.vmRates.reset();
            for (DiskIOSample& d : s.diskIO) d.readBytesPerSecond = d.writeBytesPerSecond = std::nullopt;
        }
        // Samples 260 to 262 and 264 lose their values while 263 keeps them. That makes a gap
        // followed by a lone sample, which has no neighbour to draw a line to.
        if ((i >= 260 && i < 263) || i == 264) {
            s.cpu = s.cpuUser = s.cpuSystem = std::nullopt;
            s.receiveRate = s.sendRate = std::nullopt;
            s.memoryUsed.reset();
            s.gpus[0].utilization.reset();
            if (s.battery) s.battery->charge.reset();
        }
        // The newest sample goes back to the plain fixture, so current values are the round ones
        // from desktop(), such as a CPU load of 37.5. The charge of 76.5 is where the climb ends,
        // so it does not jump.
        if (i == 450) s = withBattery ? laptop(date, 76.5) : desktop(date);
        samples.push_back(std::move(s));
    }
    return samples;
}

// The pane owns the rig that feeds it.
QWidget* pane(TirelModule module, std::vector<TirelSnapshot> samples, const QString& clockZones = {}) {
    auto* holder = new QWidget;
    // On the heap because the pane goes on using the rig's state after this function returns. The
    // rig is no QObject and cannot be a child of the holder, hence the connection to destroyed
    // below.
    auto* rig = new Rig(std::move(samples));
    rig->state.setHistoryMinutes(15); // shows the fixture's gaps
    // Without zones the setting is left unwritten.
    if (!clockZones.isEmpty()) rig->settings.setValue(TirelDashboardState::clockZonesKey, clockZones);
    QObject::connect(holder, &QObject::destroyed, [rig] { delete rig; });
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TirelDetailPane(
        rig->state, module, [] {}, true, 1.0));
    return holder;
}

std::vector<TirelSnapshot> none() { return {}; }
std::vector<TirelSnapshot> oneDesktop() { return {desktop(end)}; }

QUARNO_SCREENSHOT({"tirel-section-cpu", QSize(520, 1380), Kind::section,
                   [] { return pane(TirelModule::cpu, history(false)); }});
// No snapshot has been taken at all, unlike a sample with missing values.
QUARNO_SCREENSHOT({"tirel-section-cpu-empty", QSize(520, 900), Kind::section,
                   [] { return pane(TirelModule::cpu, none()); }});
QUARNO_SCREENSHOT({"tirel-section-memory", QSize(520, 1320), Kind::section,
                   [] { return pane(TirelModule::memory, history(false)); }});
QUARNO_SCREENSHOT({"tirel-section-memory-empty", QSize(520, 1200), Kind::section,
                   [] { return pane(TirelModule::memory, none()); }});
QUARNO_SCREENSHOT({"tirel-section-network", QSize(520, 1750), Kind::section,
                   [] { return pane(TirelModule::network, history(false)); }});
QUARNO_SCREENSHOT({"tirel-section-network-empty", QSize(520, 900), Kind::section,
                   [] { return pane(TirelModule::network, none()); }});
QUARNO_SCREENSHOT({"tirel-section-disk", QSize(520, 1500), Kind::section,
                   [] { return pane(TirelModule::disk, history(false)); }});
QUARNO_SCREENSHOT({"tirel-section-disk-empty", QSize(520, 600), Kind::section,
                   [] { return pane(TirelModule::disk, none()); }});
// The narrowest column a pane gets beside the overlay's overview.
QUARNO_SCREENSHOT({"tirel-section-network-narrow", QSize(340, 1800), Kind::section,
                   [] { return pane(TirelModule::network, history(false)); }});
// One sample is enough here, for the long volume names and paths in a narrow column.
QUARNO_SCREENSHOT({"tirel-section-disk-narrow", QSize(340, 1500), Kind::section,
                   [] { return pane(TirelModule::disk, oneDesktop()); }});
QUARNO_SCREENSHOT({"tirel-section-processes", QSize(520, 900), Kind::section,
                   [] { return pane(TirelModule::processes, oneDesktop()); }});
QUARNO_SCREENSHOT({"tirel-section-battery", QSize(520, 900), Kind::section,
                   [] { return pane(TirelModule::battery, history(true)); }});
// A sample has arrived but holds no battery; in the empty picture below there is no sample yet.
QUARNO_SCREENSHOT({"tirel-section-battery-desktop", QSize(520, 360), Kind::section,
                   [] { return pane(TirelModule::battery, oneDesktop()); }});
QUARNO_SCREENSHOT({"tirel-section-battery-empty", QSize(520, 360), Kind::section,
                   [] { return pane(TirelModule::battery, none()); }});
QUARNO_SCREENSHOT({"tirel-section-gpu", QSize(520, 760), Kind::section,
                   [] { return pane(TirelModule::gpu, history(false)); }});
QUARNO_SCREENSHOT({"tirel-section-gpu-empty", QSize(520, 240), Kind::section,
                   [] { return pane(TirelModule::gpu, none()); }});
QUARNO_SCREENSHOT({"tirel-section-clocks", QSize(520, 300), Kind::section, [] {
                       // The list has a repeated zone and one that does not exist between valid
                       // ones.
                       return pane(TirelModule::clocks, oneDesktop(),
                                   QStringLiteral("Asia/Tokyo,Asia/Tokyo,Bad/Zone,Europe/London,UTC"));
                   }});
QUARNO_SCREENSHOT({"tirel-section-quarno", QSize(520, 560), Kind::section, [] {
                       // Fixture apps: one running, one installed, the rest not found, and a failed opening.
                       auto* holder = new QWidget;
                       auto* layout = new QVBoxLayout(holder);
                       layout->setContentsMargins(16, 16, 16, 16);
                       auto* view = new QuarnoIntegrationView(
                           [] {
                               std::vector<QuarnoLocalApp> apps = QuarnoLocalApp::catalog();
                               // The indexes below need a catalog of at least three apps. The
                               // first is running and has a path, the second has only a path, and
                               // the third is marked as running without one.
                               apps[0].running = true;
                               apps[0].url = QStringLiteral("/usr/share/applications/org.quarno.orvan.desktop");
                               apps[1].url = QStringLiteral("/usr/share/applications/org.quarno.lumet.desktop");
                               apps[2].running = true;
                               return apps;
                           },
                           [](const QuarnoLocalApp&) { return false; });
                       layout->addWidget(view);
                       // Posted, so it runs once the event loop turns and the view is in its
                       // layout. With the view as context the call is dropped if the view is
                       // deleted first. The opener above returns false, so opening the second app
                       // fails.
                       QTimer::singleShot(0, view, [view] { view->open(view->apps()[1]); });
                       return holder;
                   }});

// The process menu and the confirmations, over a process section whose processes are
// described by a scripted control: two compilers of the same name, one of another user.
class ScriptedHandle final : public ProcessHandle {
public:
    ScriptedHandle(ProcessIdentity identity, ProcessDescription description)
        : identity_(identity), description_(std::move(description)) {}
    ProcessIdentity identity() const override { return identity_; }
    const ProcessDescription& description() const override { return description_; }
    // Reports success without signalling anything, so an action started in the picture reaches no
    // real process.
    SignalOutcome send(ProcessSignal) override { return SignalOutcome::sent; }

private:
    ProcessIdentity identity_;
    ProcessDescription description_;
};

class ScriptedProcesses final : public ProcessControl {
public:
    std::int32_t ownPid() const override { return 1; }
    // The uid of the described user ada. Pid 122 is described with uid 0, which makes it another
    // user's process.
    std::uint32_t ownUid() const override { return 1000; }
    std::optional<ProcessDescription> describe(ProcessIdentity process) override {
        // Only the pid decides. 120 and 121 share one description and can be told apart by pid
        // alone; a pid not listed here has none, even if it is in the snapshot.
        switch (process.pid) {
        case 103:
            return ProcessDescription{1000, "ada", "/usr/share/code/code --unity-launch /home/ada/src",
                                      "/usr/share/code/code"};
        case 120:
        case 121:
            return ProcessDescription{1000, "ada", "/usr/lib/gcc/x86_64-linux-gnu/12/cc1plus -quiet main.cpp",
                                      "/usr/lib/gcc/x86_64-linux-gnu/12/cc1plus"};
        case 122:
            // The last field is absent, so this process has no known executable path.
            return ProcessDescription{0, "root", "/usr/sbin/cupsd -l", std::nullopt};
        default:
            return std::nullopt;
        }
    }
    std::unique_ptr<ProcessHandle> open(ProcessIdentity process) override {
        auto description = describe(process);
        // A process without a description gets no handle, so callers have to expect null.
        if (!description) return nullptr;
        return std::make_unique<ScriptedHandle>(process, std::move(*description));
    }
};

// With code at 250 and cargo at 96, the three added processes are among the five highest CPU loads
// of the snapshot, which keeps them near the top when ranked by CPU.
TirelSnapshot compiling() {
    TirelSnapshot s = desktop(end);
    s.processes.push_back(process(120, "cc1plus", 99.0, 700'000'000));
    s.processes.push_back(process(121, "cc1plus", 97.5, 650'000'000));
    s.processes.push_back(process(122, "cupsd", 64.0, 20'000'000));
    return s;
}

// The process section over the compiling desktop, with the scripted processes; the holder
// owns the rig.
struct ProcessPane {
    // Nothing here is owned. The state lives in the rig, so the reference and the rankings pointer
    // are good only while the holder exists.
    QWidget* holder;
    TirelDashboardState& state;
    TirelProcessRankings* rankings;
};

ProcessPane processPane() {
    auto* holder = new QWidget;
    auto* rig = new Rig({compiling()});
    // Set before the pane is built, so its rows meet the scripted processes from the start.
    rig->state.setProcessControl(std::make_shared<ScriptedProcesses>());
    QObject::connect(holder, &QObject::destroyed, [rig] { delete rig; });
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* pane = new TirelDetailPane(
        rig->state, TirelModule::processes, [] {}, true, 1.0);
    layout->addWidget(pane);
    // findChild gives null if the pane holds no rankings; the callers check for it.
    return {holder, rig->state, pane->findChild<TirelProcessRankings*>()};
}

// The section with the menu of one row open over it, drawn as a part of the view.
QWidget* processMenu(std::int32_t pid) {
    const auto [holder, state, rankings] = processPane();
    // Without rankings or a menu for this pid, the plain section is returned.
    TirelProcessRowMenu* row = rankings ? rankings->menu(pid) : nullptr;
    if (!row) return holder;
    QMenu* menu = row->openMenu(QPoint());
    menu->hide();
    // A menu is a window of its own and would be missing from a picture of the holder. Qt::Widget
    // makes it an ordinary child; changing the parent leaves it hidden, hence the show() further
    // down.
    menu->setParent(holder, Qt::Widget);
    menu->adjustSize();
    // Below the row's name, where a right click on it opens the menu.
    const auto& shown = rankings->shownPids();
    const auto index = static_cast<int>(std::find(shown.begin(), shown.end(), pid) - shown.begin());
    // The first row puts the menu at 96 and each further row 62 lower, so index 2 gives 220. The
    // numbers follow the section's layout and have to change with it. A pid that is not shown
    // lands below the last row.
    menu->move(120, 96 + 62 * index);
    menu->show();
    menu->raise();
    return holder;
}

// A quit went unanswered for its grace period, and another process could not be ended.
QWidget* processOutcomes() {
    const auto [holder, state, rankings] = processPane();
    // Must come before quitSent: with a delay of 0 the quit counts as unanswered without a real
    // wait.
    state.processActions().setForceQuitDelay(0);
    state.processActions().quitSent({121, 0});
    // The text is handed to the note directly; no attempt to end the process is made.
    if (rankings) rankings->failureNote()->showFailure(QStringLiteral("Could not end cupsd: Operation not permitted"));
    return holder;
}

QUARNO_SCREENSHOT({"tirel-process-outcomes", QSize(520, 700), Kind::section, [] { return processOutcomes(); }});
QUARNO_SCREENSHOT({"tirel-process-menu", QSize(520, 700), Kind::section, [] { return processMenu(120); }});
// Pid 122 belongs to root, while the scripted user has uid 1000.
QUARNO_SCREENSHOT({"tirel-process-menu-other-user", QSize(520, 700), Kind::section, [] { return processMenu(122); }});
QUARNO_SCREENSHOT({"tirel-process-confirm-quit", QSize(), Kind::window, [] {
                       // The dialog is built from plain values and needs neither rig nor pane. The
                       // pid tells this compiler from the other one of the same name.
                       return new TirelProcessConfirmation(ProcessSignal::quit, QStringLiteral("cc1plus"), 120,
                                                           QStringLiteral("ada"));
                   }});
QUARNO_SCREENSHOT({"tirel-process-confirm-force-quit", QSize(), Kind::window, [] {
                       return new TirelProcessConfirmation(ProcessSignal::forceQuit, QStringLiteral("cc1plus"), 120,
                                                           QStringLiteral("ada"));
                   }});

} // namespace

} // namespace quarno
