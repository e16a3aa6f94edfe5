// Paint cost of the disk map's sunburst when the pointer moves from sector to sector.
// Runs offscreen; QT_SCALE_FACTOR=2 StorageChartBenchmark measures a 2x screen.
#include "QuarnoStorageCore/StorageInventoryBuilder.h"
#include "QuarnoStorageUI/StorageMapChart.h"

#include "QuarnoFoundation/Uuid.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <string>

namespace {

using namespace quarno;

// A folder of 12 subfolders with 20 files each: about 160 sectors in the two rings.
std::shared_ptr<const StorageInventory> inventory() {
    // The root goes in first because the folders name it as parent 0.
    StorageInventoryBuilder builder("/scan", 64);
    builder.append(std::nullopt, "", StorageKind::directory, nullptr);
    for (int folder = 0; folder < 12; ++folder) {
        const std::int64_t id = builder.append(0, "folder" + std::to_string(folder), StorageKind::directory, nullptr);
        for (int file = 0; file < 20; ++file) {
            const std::int64_t child = builder.append(id, "file" + std::to_string(file), StorageKind::file, nullptr);
            // Sizes run from 1000 for the first file to 1000 × 12 × 20 = 240,000 for the last.
            // Folder totals grow in steps of 210,000, so the sectors differ in width.
            const auto bytes = static_cast<std::uint64_t>(1000 * (folder + 1) * (file + 1));
            builder.setSizes(child, bytes, bytes);
        }
    }
    return std::make_shared<const StorageInventory>(
        std::move(builder).build(Uuid::random(), {}, {}, StorageScanState::complete, {}, 0));
}

// One iteration is a pointer move plus a full paint of the chart into an image; building the tree
// and the projection is not timed.
void hoverRepaint(benchmark::State& state) {
    auto tree = inventory();
    const std::vector<DynamicColor> colors = {DynamicColor(QColor(0x3b, 0x82, 0xf6), QColor(0x60, 0xa5, 0xfa)),
                                              DynamicColor(QColor(0x10, 0xb9, 0x81), QColor(0x34, 0xd3, 0x99)),
                                              DynamicColor(QColor(0xf5, 0x9e, 0x0b), QColor(0xfb, 0xbf, 0x24))};
    StorageMapChart chart(colors, nullptr, nullptr, nullptr);
    chart.resize(500, 420);
    const StorageProjection projection = tree->projection(0, StorageMetric::logical, 200, 500, 0);
    chart.show(tree, projection, StorageMetric::logical, std::nullopt);
    state.counters["sectors"] = static_cast<double>(projection.sectors.size());

    const qreal scale = chart.devicePixelRatioF();
    state.counters["scale"] = scale;
    // At a scale of 2 the image has 1000 × 840 pixels, and the ratio set on it lets the painter
    // keep using 500 × 420 coordinates.
    QImage target((QSizeF(500, 420) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(scale);
    // Points along a circle through the inner ring, so the hovered sector changes often.
    std::vector<QPointF> points;
    for (int step = 0; step < 64; ++step) {
        // Steps of 5.625 degrees around the chart's middle (250, 210), starting at (360, 210).
        const double angle = step * 2 * 3.14159265358979 / 64;
        points.emplace_back(250 + 110 * std::cos(angle), 210 + 110 * std::sin(angle));
    }
    std::size_t at = 0;
    for (auto _ : state) {
        QMouseEvent move(QEvent::MouseMove, points[at], points[at], Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers the move before it returns, so the paint below already sees the new
        // pointer position.
        QApplication::sendEvent(&chart, &move);
        at = (at + 1) % points.size();
        QPainter painter(&target);
        // Paints at once, where a requested update would wait for an event loop that never runs
        // here.
        chart.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(hoverRepaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Has to happen before QApplication is built, which reads it to choose the platform. A value
    // already set is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // Widgets need an application object, which is why main is written out here instead of using
    // BENCHMARK_MAIN.
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
