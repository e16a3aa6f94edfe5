// The app's charts, gauges and surfaces, with fixture data.

#include "ScreenshotRegistry.h"

#include "QuarnoTirel/Visuals/TirelBlockTitle.h"
#include "QuarnoTirel/Visuals/TirelCanvas.h"
#include "QuarnoTirel/Visuals/TirelCapacityRing.h"
#include "QuarnoTirel/Visuals/TirelCardSurface.h"
#include "QuarnoTirel/Visuals/TirelCoreInventory.h"
#include "QuarnoTirel/Visuals/TirelMeter.h"
#include "QuarnoTirel/Visuals/TirelMetricTile.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"
#include "QuarnoTirel/Visuals/TirelRadioRange.h"
#include "QuarnoTirel/Visuals/TirelRateHistory.h"
#include "QuarnoTirel/Visuals/TirelScalarHistory.h"
#include "QuarnoTirel/Visuals/TirelToolStyle.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace quarno {

namespace {

using Kind = ScreenshotView::Kind;

// Builds pictures of the single charts, gauges and surfaces straight from literal values, without
// a model, settings or an event loop. wave() makes the long series and scaled() derives others
// from a copy; charts share one 15-minute window that begins here. Next to ordinary values the
// widgets get missing, excessive and empty ones, so their edge cases show in the same picture.
// Most builders stack their widgets with column(), which takes ownership of them.
const QDateTime start(QDate(2026, 12, 31), QTime(10, 0), Qt::UTC);
// Runs from 10:00 to 10:15 UTC. It is built from `start`, which has to be defined before it, as
// globals of one file are initialised in the order they are written.
const TirelDateRange window{start, start.addSecs(15 * 60)};

// A wavy series every 2 s across the window, with a gap and one lone reading.
std::vector<TirelHistoryPoint> wave(double base, double swing, double phase, bool gap = true) {
    std::vector<TirelHistoryPoint> points;
    int run = 0;
    for (int i = 0; i <= 450; ++i) {
        if (gap && i >= 200 && i < 230) continue;
        // Readings 200 to 229 are left out. Then 230 stands alone in run 1 and 232 alone in run 2,
        // since 231 and 233 to 239 are skipped too; run 3 goes from 240 to the end. That leaves
        // 413 points.
        if (gap && i == 230) run = 1;
        if (gap && i == 231) continue;
        if (gap && i == 232) run = 2;
        if (gap && i > 232 && i < 240) continue;
        if (gap && i == 240) run = 3;
        // Held at 0 from below but open at the top. Base 70 with swing 60 can come close to 70 +
        // 60 + 24 = 154, which the chart with readings above 100 relies on.
        const double value = std::max(0.0, base + swing * std::sin(i / 17.0 + phase) + swing * 0.4 * std::sin(i / 3.1));
        points.push_back({i, start.addSecs(2 * i), value, run});
    }
    return points;
}

// Rounds to a whole number, so 42 becomes 42%; the doubled sign prints one percent character.
QString percent(double value) { return QString::asprintf("%.0f%%", value); }

QWidget* column(std::initializer_list<QWidget*> widgets, int spacing = 16) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    // Adding a widget makes it a child of the box, so deleting the box deletes the whole column.
    for (QWidget* widget : widgets) layout->addWidget(widget);
    return box;
}

QWidget* scalarCharts() {
    // Stays inside the scale: 38 plus at most 22 + 8.8 is below 69.
    auto* cpu = new TirelScalarHistory(
        {wave(38, 22, 0), window, 100, TirelPalette::cpu(), QStringLiteral("CPU"), QStringLiteral("0–100%"), percent});
    auto* over =
        new TirelScalarHistory({wave(70, 60, 1, false), window, 100, TirelPalette::memory(), QStringLiteral("Memory"),
                                QStringLiteral("0–100%, readings above clipped"), percent});
    auto* empty = new TirelScalarHistory(
        {{}, window, 100, TirelPalette::rose(), QStringLiteral("GPU"), QStringLiteral("0–100%"), percent});
    // One reading, 600 s into the window, so there is no second point to draw a line to.
    auto* single = new TirelScalarHistory({{{1, start.addSecs(600), 42, 0}},
                                           window,
                                           100,
                                           TirelPalette::teal(),
                                           QStringLiteral("Battery"),
                                           QStringLiteral("0–100%"),
                                           percent});
    return column({cpu, over, single, empty});
}

// Takes the series by value, so the caller's points stay as they are and `sparse` can be used
// again after scaling.
std::vector<TirelHistoryPoint> scaled(std::vector<TirelHistoryPoint> points, double factor) {
    for (TirelHistoryPoint& point : points) point.value *= factor;
    return points;
}

QWidget* rateCharts() {
    // The two rates behind the labels are given by hand and are not taken from the series, so they
    // need not match its last points.
    auto bars = new TirelRateHistory({scaled(wave(40, 30, 0), 1e5), scaled(wave(12, 10, 2), 1e5), window,
                                      QStringLiteral("Receive"), QStringLiteral("Send"), 4.2e6, 1.3e6,
                                      TirelPalette::network(), TirelPalette::cpu(), TirelRateHistory::Style::bars});
    std::vector<TirelHistoryPoint> sparse;
    // Forty points 20 s apart, from 60 s to 840 s, leave both edges of the window free. Between
    // points 24 and 25 only the run number changes, so the break there comes from the run and not
    // from a longer pause.
    for (int i = 0; i < 40; ++i)
        sparse.push_back({i, start.addSecs(20 * i + 60), 2e6 + 1.5e6 * std::sin(i / 3.0), i < 25 ? 0 : 1});
    auto lines = new TirelRateHistory({sparse, scaled(sparse, 0.4), window, QStringLiteral("Read"),
                                       QStringLiteral("Write"), 3.1e6, std::nullopt, TirelPalette::disk(),
                                       TirelPalette::system(), TirelRateHistory::Style::lines});
    // Only the second direction has a series and a rate, so the chart has to find its scale
    // without the first.
    auto oneSided = new TirelRateHistory({{},
                                          sparse,
                                          window,
                                          QStringLiteral("Receive"),
                                          QStringLiteral("Send"),
                                          std::nullopt,
                                          512,
                                          TirelPalette::network(),
                                          TirelPalette::cpu(),
                                          TirelRateHistory::Style::bars});
    // No points at all, one rate absent and the other not a number: neither has a value that could
    // be printed.
    auto waiting = new TirelRateHistory({{},
                                         {},
                                         window,
                                         QStringLiteral("Receive"),
                                         QStringLiteral("Send"),
                                         std::nullopt,
                                         std::nan(""),
                                         TirelPalette::network(),
                                         TirelPalette::cpu(),
                                         TirelRateHistory::Style::lines});
    return column({bars, lines, oneSided, waiting});
}

QWidget* gauges() {
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(14);
    // The title spans both columns of the grid, as do the long tile and the row of rings.
    grid->addWidget(
        new TirelBlockTitle(QStringLiteral("Memory"), QStringLiteral("Active, wired and compressed memory.")), 0, 0, 1,
        2);
    grid->addWidget(new TirelMetricTile(QStringLiteral("Used"), QStringLiteral("11.4 GiB"), TirelPalette::memory()), 1,
                    0);
    grid->addWidget(new TirelMetricTile(QStringLiteral("Swap"), QStringLiteral("—")), 1, 1);
    grid->addWidget(
        new TirelMetricTile(QStringLiteral("A long caption"), QStringLiteral("A value too long for one line wraps")), 2,
        0, 1, 2);
    grid->addWidget(new TirelMeter(62, 100, TirelPalette::cpu(), 8), 3, 0);
    // A value above its maximum, 150 of 100; the next meter has no value at all and the last one a
    // very small one.
    grid->addWidget(new TirelMeter(150, 100, TirelPalette::disk(), 8), 3, 1);
    grid->addWidget(new TirelMeter(std::nullopt, 100, TirelPalette::rose(), 6), 4, 0);
    grid->addWidget(new TirelMeter(3, 100, TirelPalette::system(), 6), 4, 1);
    auto* rings = new QHBoxLayout;
    // Two parts that fit: 30 + 50 leaves 20 of 100 free.
    rings->addWidget(new TirelCapacityRing({{30, TirelPalette::memory()}, {50, TirelPalette::system()}}, 100,
                                           QStringLiteral("80%"), QStringLiteral("used")));
    // The parts add up to 120 of 100, more than the ring can hold.
    rings->addWidget(new TirelCapacityRing({{70, TirelPalette::disk()}, {50, TirelPalette::teal()}}, 100,
                                           QStringLiteral("100%"), QStringLiteral("full")));
    // A part without a known total, so no share can be worked out.
    rings->addWidget(new TirelCapacityRing({{30, TirelPalette::cpu()}}, std::nullopt, QStringLiteral("—"),
                                           QStringLiteral("unknown")));
    rings->addStretch(1);
    grid->addLayout(rings, 5, 0, 1, 2);
    return box;
}

QWidget* inventories() {
    // The core counts go from 4 to 192, to show how the blocks wrap in a narrow column. The ranges
    // follow with both readings, 35 dB apart, then without noise, then with neither.
    return column(
        {new TirelBlockTitle(QStringLiteral("Processor")), new TirelCoreInventory(QStringLiteral("Performance"), 8, 16),
         new TirelCoreInventory(QStringLiteral("Efficiency"), 4, 4),
         new TirelCoreInventory(QStringLiteral("A server with many cores"), 96, 192),
         new TirelBlockTitle(QStringLiteral("Wi-Fi"), QStringLiteral("Signal and noise in dBm.")),
         new TirelRadioRange(-60, -95, TirelPalette::network()),
         new TirelRadioRange(-30, std::nullopt, TirelPalette::cpu()),
         new TirelRadioRange(std::nullopt, std::nullopt, TirelPalette::network())},
        12);
}

QWidget* card(bool selected, const DynamicColor& color, const QString& text) {
    auto* surface = new TirelCardSurface(selected, color, 0.92);
    auto* layout = new QVBoxLayout(surface);
    layout->setContentsMargins(16, 14, 16, 14);
    auto* label = new QLabel(text);
    // Keeps QLabel from guessing the format, so text that looks like markup is shown as written.
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);
    layout->addWidget(new TirelMeter(48, 100, color, 6));
    return surface;
}

QWidget* surfaces() {
    auto* canvas = new QWidget;
    // Created first and kept out of the layout: widgets added later are stacked above it, and the
    // layout does not move it. Its size of 2000 covers more than the 480 × 300 picture, so it need
    // not follow a resize.
    auto* background = new TirelCanvas(canvas);
    background->setGeometry(0, 0, 2000, 2000);
    auto* layout = new QVBoxLayout(canvas);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(14);
    auto* cards = new QHBoxLayout;
    cards->addWidget(card(false, TirelPalette::cpu(), QStringLiteral("Resting card")));
    cards->addWidget(card(true, TirelPalette::cpu(), QStringLiteral("Selected card")));
    layout->addLayout(cards);
    auto* buttons = new QHBoxLayout;
    auto* push = new QPushButton(QStringLiteral("Disk Map"));
    auto* disabled = new QPushButton(QStringLiteral("Disabled"));
    disabled->setEnabled(false);
    auto* hovered = new QPushButton(QStringLiteral("Hovered"));
    auto* tool = new QToolButton;
    tool->setText(QStringLiteral("⚙"));
    // The list type is spelled out because the buttons are of two classes, from which no common
    // type would be deduced.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{push, disabled, hovered, tool}) {
        TirelToolStyle::shared().apply(*button);
        buttons->addWidget(button);
    }
    // No pointer rests on a button while the picture is made, so the hover look is set through the
    // property.
    hovered->setProperty("tirelToolHover", 1.0);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    auto* scroll = new QScrollArea;
    auto* list = new QLabel(QStringLiteral("Scrolling content\n").repeated(30));
    // The label already has its text here, so the scroll area can size it to its 30 lines. They
    // are taller than the 120 pixels below, which leaves something to scroll.
    scroll->setWidget(list);
    scroll->setFixedHeight(120);
    layout->addWidget(scroll);
    layout->addStretch(1);
    return canvas;
}

} // namespace

// The builders are passed as functions and not called here, so no widget is made while the
// pictures are being registered.
QUARNO_SCREENSHOT({QStringLiteral("tirel-scalar-history"), QSize(520, 760), Kind::section, scalarCharts});
QUARNO_SCREENSHOT({QStringLiteral("tirel-rate-history"), QSize(520, 1060), Kind::section, rateCharts});
QUARNO_SCREENSHOT({QStringLiteral("tirel-gauges"), QSize(460, 420), Kind::section, gauges});
QUARNO_SCREENSHOT({QStringLiteral("tirel-inventory-radio"), QSize(420, 440), Kind::section, inventories});
QUARNO_SCREENSHOT({QStringLiteral("tirel-surfaces"), QSize(480, 300), Kind::window, surfaces});

} // namespace quarno
