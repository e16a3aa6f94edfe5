// What one sample costs the real dashboard window on the main thread: the window at
// 900 × 760 with the CPU and memory columns open, a history window of two minutes, fed
// with snapshots recorded from this machine's collector just before, and painted after
// every sample. Prints CPU milliseconds per sample (median and mean) and what that makes
// per minute at the 1 s and 2 s intervals, how much of the window was painted again per
// sample and how often a layout was asked to work itself out again; also the cost while the
// window is hidden.
// Offscreen unless QT_QPA_PLATFORM says otherwise (under scripts/gui-session the real
// X11 path, the server's own work excluded).
//
//   DashboardBenchmark [--samples N]

#include "QuarnoPlatform/AccessibilitySettings.h"
#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoTirel/Shell/TirelHotCorners.h"
#include "QuarnoTirel/Shell/TirelModel.h"
#include "QuarnoTirel/Shell/TirelQueuedSampler.h"
#include "QuarnoTirel/Views/TirelDashboard.h"
#include "QuarnoTirelCore/Platform/Linux/LinuxHelperReadings.h"
#include "QuarnoTirelCore/Platform/Linux/LinuxTirelPlatform.h"
#include "QuarnoTirelCore/TirelCollector.h"

#include <QApplication>
#include <QPaintEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace quarno {
namespace {

double cpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A loop sleep that waits for the benchmark to wake it.
struct HeldSleep final : TirelLoopSleep {
    std::function<void()> pending;
    void start(double, std::function<void()> done) override { pending = std::move(done); }
    void cancel() override { pending = nullptr; }
};

// Snapshots of this machine, taken 250 ms apart and then dated one second apart.
std::vector<TirelSnapshot> record(int count) {
    auto collector =
        TirelCollector::create(std::make_shared<LinuxTirelPlatform>(), std::make_shared<LinuxHelperReadings>());
    std::vector<TirelSnapshot> samples;
    for (int i = 0; i < count + 1; ++i) {
        TirelSnapshot snapshot = collector->sample().get();
        if (i > 0) samples.push_back(std::move(snapshot)); // the first has no rates
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    return samples;
}

void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

struct Rig {
    QTemporaryDir folder;
    SettingsStore settings{folder.filePath(QStringLiteral("settings.json"))};
    AccessibilitySettings accessibility;
    TirelQueuedSampler* sampler = new TirelQueuedSampler;
    HeldSleep* sleep = new HeldSleep;
    TirelModel model{std::unique_ptr<TirelSampler>(sampler), std::unique_ptr<TirelLoopSleep>(sleep), settings, nullptr};
    const std::vector<TirelSnapshot>& recorded;
    std::chrono::system_clock::time_point date = std::chrono::system_clock::now() - std::chrono::seconds(600);
    std::size_t next = 0;

    explicit Rig(const std::vector<TirelSnapshot>& samples) : recorded(samples) {}

    void publish() {
        TirelSnapshot snapshot = recorded[next++ % recorded.size()];
        date += std::chrono::seconds(1);
        snapshot.date = date;
        sampler->queue.push_back(std::move(snapshot));
        if (!model.isRunning()) {
            model.start();
            settle();
            return;
        }
        auto wake = std::move(sleep->pending);
        sleep->pending = nullptr;
        if (wake) wake();
    }
};

struct Figures {
    double median = 0;
    double mean = 0;
    double paintedWidgets = 0; // per sample
    double paintedPixels = 0;
    double layouts = 0;
};

// Counts the paints of the dashboard's widgets, the pixels of the window they cover, and the
// layout requests.
struct PaintCounter final : QObject {
    QWidget* window = nullptr;
    double widgets = 0;
    double pixels = 0;
    double layouts = 0;
    QRegion painted; // of the current sample, in the window's coordinates
    void closeSample() {
        for (const QRect& r : painted) pixels += static_cast<double>(r.width()) * r.height();
        painted = QRegion();
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || (widget != window && !window->isAncestorOf(widget))) return false;
        if (event->type() == QEvent::Paint) {
            ++widgets;
            painted += static_cast<QPaintEvent*>(event)->region().translated(widget->mapTo(window, QPoint(0, 0)));
        } else if (event->type() == QEvent::LayoutRequest) {
            ++layouts;
        }
        return false;
    }
};
PaintCounter* counter = nullptr;
QWidget* counterWindow = nullptr;

Figures measure(Rig& rig, int samples) {
    std::vector<double> costs;
    counter->widgets = counter->pixels = counter->layouts = 0;
    counter->window = counterWindow;
    for (int i = 0; i < samples; ++i) {
        const double before = cpuMilliseconds();
        rig.publish();
        settle();
        costs.push_back(cpuMilliseconds() - before);
        counter->closeSample();
    }
    std::sort(costs.begin(), costs.end());
    Figures figures;
    figures.median = costs[costs.size() / 2];
    for (double cost : costs) figures.mean += cost;
    figures.mean /= static_cast<double>(costs.size());
    figures.paintedWidgets = counter->widgets / samples;
    figures.paintedPixels = counter->pixels / samples;
    figures.layouts = counter->layouts / samples;
    return figures;
}

void report(const char* what, const Figures& f) {
    std::printf("%-34s median %6.2f ms  mean %6.2f ms CPU per sample  ->  %5.2f CPU-s/min at 1 s, %5.2f at 2 s\n", what,
                f.median, f.mean, f.mean * 60 / 1000, f.mean * 30 / 1000);
    std::printf("%-34s repainted per sample: %.1f widgets, %.0f pixels of the window; %.2f layout requests\n", "",
                f.paintedWidgets, f.paintedPixels, f.layouts);
}

} // namespace
} // namespace quarno

int main(int argc, char** argv) {
    using namespace quarno;
    int samples = 120;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--samples") samples = std::max(10, std::atoi(argv[i + 1]));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    std::printf("recording 40 snapshots of this machine…\n");
    const std::vector<TirelSnapshot> recorded = record(40);

    Rig rig(recorded);
    rig.settings.setValue(TirelDashboard::expandedKey, QStringLiteral("cpu,memory"));
    TirelDashboard::Actions actions;
    actions.toggleOverlay = [] {};
    actions.showSettings = [] {};
    actions.analyzeStorage = [] {};
    actions.track = [](QuarnoEvent) {};
    TirelDashboard dashboard(rig.model, rig.settings, rig.accessibility, false, false, actions);
    dashboard.resize(900, 760);
    PaintCounter paints;
    counter = &paints;
    counterWindow = &dashboard;
    app.installEventFilter(&paints);
    dashboard.show();
    settle();
    for (int i = 0; i < 150; ++i) rig.publish(); // a full two-minute window
    settle();

    report("dashboard, CPU and memory open", measure(rig, samples));
    dashboard.hide();
    settle();
    report("dashboard hidden", measure(rig, samples));
    return 0;
}
