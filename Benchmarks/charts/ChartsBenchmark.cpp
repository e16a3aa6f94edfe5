// What one sample costs the history charts on the main thread with a full 15-minute
// history (901 points): a repaint of each chart kind, and the description for assistive
// technologies, which is built only when one asks. Offscreen unless QT_QPA_PLATFORM says
// otherwise.

#include "QuarnoTirel/Visuals/TirelPalette.h"
#include "QuarnoTirel/Visuals/TirelRateHistory.h"
#include "QuarnoTirel/Visuals/TirelScalarHistory.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

namespace quarno {
namespace {

// The fixed start, in UTC, keeps the picture the same from run to run whatever the clock or time
// zone. The points below count from the same instant as the window.
const QDateTime start(QDate(2026, 12, 31), QTime(10, 0), Qt::UTC);
const TirelDateRange window{start, start.addSecs(900)};

std::vector<TirelHistoryPoint> history(double scale) {
    std::vector<TirelHistoryPoint> points;
    // Points lie one second apart, and i = 900 falls exactly on the window's end. Values swing
    // between 10 and 90 times the scale, so scale 1 stays inside 0–100. The last field changes
    // from 0 to 1 at point 450, halfway through.
    for (int i = 0; i < 901; ++i)
        points.push_back({i, start.addSecs(i), scale * (50 + 40 * std::sin(i / 20.0)), i < 450 ? 0 : 1});
    return points;
}

void paint(benchmark::State& state, QWidget& chart) {
    chart.resize(460, chart.sizeHint().height());
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The image is reused and has an alpha channel, so without this clearing each render would
        // blend over the one before. The fill is part of the timed cost.
        image.fill(Qt::transparent);
        chart.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}

void scalarPaint(benchmark::State& state) {
    TirelScalarHistory chart({history(1), window, 100, TirelPalette::cpu(), QStringLiteral("CPU"),
                              QStringLiteral("0–100%"), [](double v) { return QString::asprintf("%.0f%%", v); }});
    paint(state, chart);
}

void ratePaint(benchmark::State& state) {
    TirelRateHistory chart({history(1e5), history(3e4), window, QStringLiteral("Receive"), QStringLiteral("Send"), 1e6,
                            2e5, TirelPalette::network(), TirelPalette::cpu(),
                            state.range(0) == 0 ? TirelRateHistory::Style::bars : TirelRateHistory::Style::lines});
    paint(state, chart);
}

// Nothing is painted here. The chart is built once and the whole description is made again in each
// pass.
void rateDescriptor(benchmark::State& state) {
    TirelRateHistory chart({history(1e5), history(3e4), window, QStringLiteral("Receive"), QStringLiteral("Send"), 1e6,
                            2e5, TirelPalette::network(), TirelPalette::cpu(), TirelRateHistory::Style::lines});
    for (auto _ : state) {
        auto descriptor = chart.chartAccessibility().makeChartDescriptor();
        benchmark::DoNotOptimize(descriptor.series.data());
    }
}

BENCHMARK(scalarPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(ratePaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(rateDescriptor)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace quarno

int main(int argc, char** argv) {
    // This must come before QApplication is constructed, because Qt picks its platform plugin
    // then. A value already set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Widgets need a living QApplication, which is why this main is written out instead of using
    // BENCHMARK_MAIN.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
