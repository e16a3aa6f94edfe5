/*
 * Draws two byte-rate series over one time window and keeps the picture, the tiles and the
 * accessible description in step. New data comes in through setContent(), which compares it with
 * the old content, replaces content_, refreshes or rebuilds the two tiles, and repaints only as
 * much of the body as changed. The body holds no data of its own: it reads the owner's content,
 * maximum and axes at each paint and draws the marks through the owner's mark layer. Both series
 * share one vertical scale, so their heights can be compared directly.
 */
#include "QuarnoTirel/Visuals/TirelRateHistory.h"

#include "QuarnoTirel/Visuals/TirelAccessibleText.h"

#include <QCoreApplication>

#include "QuarnoTirel/Visuals/TirelChartAccessible.h"
#include "QuarnoTirel/Visuals/TirelChartGrid.h"
#include "QuarnoTirel/Visuals/TirelChartMarks.h"
#include "QuarnoTirel/Visuals/TirelChartScale.h"
#include "QuarnoTirel/Visuals/TirelChartTexts.h"
#include "QuarnoTirel/Visuals/TirelFonts.h"
#include "QuarnoTirel/Visuals/TirelMetricTile.h"
#include "QuarnoTirel/Visuals/TirelObservedRange.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"
#include "QuarnoTirel/Visuals/TirelScientificAxes.h"
#include "QuarnoTirel/Visuals/TirelTextLayouts.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quarno {

namespace {

constexpr int spacing = 8;
constexpr int waitingHeight = 126;
constexpr double lineWidth = 2;
constexpr double dotArea = 20;

// Used for measuring in sizeHint() and for drawing in paintEvent(); the two must agree, or the
// rows would no longer fit the height that was asked for.
QFont titleFont() { return TirelFonts::system(11, QFont::Medium); }

std::vector<double> valuesOf(const std::vector<TirelHistoryPoint>& points) {
    std::vector<double> values;
    values.reserve(points.size());
    for (const TirelHistoryPoint& point : points) values.push_back(point.value);
    return values;
}

// Gives the rate text a plain double parameter, so the same function can serve as the formatter
// for axis labels, observed ranges and the accessible description.
QString rateOf(double value) { return TirelChartTexts::rate(value); }

// The chart with the titles and observed ranges beneath, or the waiting text on the grid.
class RateBody : public QWidget {
public:
    RateBody(TirelRateHistory& owner, TirelMarkLayer& marks) : QWidget(&owner), owner_(owner), marks_(marks) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    // One series with points is enough to show the chart; the waiting state needs both to be
    // empty. The answer follows the owner's content, so the size hint can change without any call
    // on this widget.
    bool waiting() const { return owner_.content().first.empty() && owner_.content().second.empty(); }

    // The four gaps are chart to title, title to range, range to second title, and title to range.
    // With a title height of 14 and a range height of 16 this gives 132 + 32 + 28 + 32 = 224.
    // paintEvent() steps through the same sequence, so a row added there must be added here too.
    QSize sizeHint() const override {
        if (waiting()) return {320, waitingHeight};
        const int title = QFontMetrics(titleFont()).height();
        const int range = TirelObservedRange::rowHeight();
        return {320, TirelRateHistory::chartHeight + 4 * spacing + 2 * title + 2 * range};
    }
    // The height is as fixed as the hint's; only the width may shrink.
    QSize minimumSizeHint() const override { return {160, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor primary = TirelPalette::primary().resolved(*this);
        const QColor secondary = TirelPalette::secondary().resolved(*this);
        const TirelRateHistory::Content& c = owner_.content();
        const double w = width();
        if (waiting()) {
            const QRectF area(0, 0, w, height());
            TirelChartGrid::paint(painter, area, primary);
            painter.setFont(TirelFonts::system(12));
            painter.setPen(secondary);
            // The context is spelled out because this class has no Q_OBJECT, so a plain tr() would
            // look the text up under QWidget instead.
            texts_.draw(
                painter, area, Qt::AlignCenter,
                QCoreApplication::translate("quarno::TirelRateHistory", "Waiting for two valid counter samples"));
            return;
        }

        const double m = owner_.maximum();
        const TirelScientificAxes axes = owner_.axes();
        const QRectF chart(0, 0, w, TirelRateHistory::chartHeight);
        const QRectF plot = axes.plotArea(chart);
        axes.paintFrame(painter, plot, primary);
        const QColor a = c.colorA.resolved(*this);
        const QColor b = c.colorB.resolved(*this);
        const bool lines = c.style == TirelRateHistory::Style::lines;
        // Lines use a bar width of 0, which also turns the offsets of ±bar / 2 below into 0, so
        // the dots sit on the lines.
        const double bar = lines ? 0 : TirelChartMarks::barWidth(plot, {c.first, c.second}, c.domain, 2);
        TirelMarkLayer::Frame frame;
        frame.plot = plot;
        frame.reachable = TirelChartMarks::reachable(plot);
        frame.lower = c.domain.lower.toMSecsSinceEpoch();
        frame.span = c.domain.lower.msecsTo(c.domain.upper);
        // Grows with whatever the marks need sideways: the dot radius, the wider of line and bar,
        // and the half-bar shift of a series. For lines that is radius + 2; for bars 6 wide it is
        // radius + 6 + 3.
        frame.reach = TirelChartMarks::dotRadius(dotArea) + std::max(lineWidth, bar) + bar / 2;
        // Carries what the marks' look depends on beyond the plot and the time window: scale, both
        // colours, bar width and style. Seventeen significant digits tell any two different
        // doubles apart, so even a tiny change of the maximum changes the string. A new input to
        // the drawing code below belongs in here as well.
        frame.style =
            QStringList{QString::number(m, 'g', 17), QString::number(a.rgba()), QString::number(b.rgba()),
                        QString::number(bar, 'g', 17), lines ? QStringLiteral("lines") : QStringLiteral("bars")}
                .join(u':');
        // The callback draws only the span from..to that it is handed, and captures locals by
        // reference, so it must not be kept beyond this call.
        marks_.paint(painter, frame, TirelChartMarks::readings({&c.first, &c.second}),
                     [&](QPainter& layer, const TirelMarkLayer::Placement& at, qint64 from, qint64 to) {
                         const TirelChartMarks::Times times{from, to};
                         if (lines) {
                             TirelChartMarks::paintLines(layer, plot, at, c.first, m, a, lineWidth, times);
                             TirelChartMarks::paintLines(layer, plot, at, c.second, m, b, lineWidth, times);
                         } else {
                             // The two series shift by half a bar in opposite directions: with
                             // bars 6 wide, by -3 and +3 around the sample's time. The dots take
                             // the same shifts to stay with their bars.
                             TirelChartMarks::paintBars(layer, plot, at, c.first, m, a, bar, -bar / 2, times);
                             TirelChartMarks::paintBars(layer, plot, at, c.second, m, b, bar, bar / 2, times);
                         }
                         TirelChartMarks::paintDots(layer, plot, at, c.first, m, a, dotArea, -bar / 2, times);
                         TirelChartMarks::paintDots(layer, plot, at, c.second, m, b, dotArea, bar / 2, times);
                     });
        axes.paintLabels(painter, chart, plot, primary, &texts_);

        const int title = QFontMetrics(titleFont()).height();
        const int range = TirelObservedRange::rowHeight();
        double y = chart.bottom() + spacing;
        // Draws one title and its range, then moves y on, so the order of the two calls decides
        // which series stands on top. The gap added after the last range is not used.
        const auto series = [&](const QString& name, const QColor& color,
                                const std::vector<TirelHistoryPoint>& points) {
            painter.setFont(titleFont());
            painter.setPen(color);
            texts_.draw(painter, QRectF(0, y, w, title), Qt::AlignLeft | Qt::AlignVCenter, name);
            y += title + spacing;
            TirelObservedRange::paint(painter, QRectF(0, y, w, range), valuesOf(points), rateOf, secondary, &texts_);
            y += range + spacing;
        };
        series(c.titleA, a, c.first);
        series(c.titleB, b, c.second);
    }

private:
    // Both references point into the parent, whose own members are destroyed before QWidget
    // deletes its children. A destructor added here must therefore not touch them.
    const TirelRateHistory& owner_;
    TirelMarkLayer& marks_;
    TirelTextLayouts texts_;
};

} // namespace

namespace {

// Yields the texts as shown, not the raw extremes, so samples that differ by less than the
// formatting reveals compare as equal in setContent().
auto observedRanges(const TirelRateHistory::Content& c) {
    return std::pair{TirelChartTexts::observedRange(valuesOf(c.first), rateOf),
                     TirelChartTexts::observedRange(valuesOf(c.second), rateOf)};
}

} // namespace

// ranges_ is built from content_, not from the parameter, which has already been moved from; this
// relies on content_ being declared first.
TirelRateHistory::TirelRateHistory(Content content, QWidget* parent)
    : QWidget(parent), content_(std::move(content)), ranges_(observedRanges(content_)) {
    TirelChartAccessible::install();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(spacing);
    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(spacing);
    tileA_ = new TirelMetricTile(content_.titleA, TirelChartTexts::rate(content_.currentA), content_.colorA, this);
    tileB_ = new TirelMetricTile(content_.titleB, TirelChartTexts::rate(content_.currentB), content_.colorB, this);
    tiles->addWidget(tileA_);
    tiles->addWidget(tileB_);
    stack->addLayout(tiles);
    body_ = new RateBody(*this, marks_);
    stack->addWidget(body_);
    updateAccessibility();
}

// All comparisons with the old state come before content_ is overwritten. Afterwards the tiles,
// the accessible name and the body read the new content. Pointers from tileA() and tileB() may
// dangle after this call, since a changed title or colour replaces the tiles.
void TirelRateHistory::setContent(Content content) {
    const bool sameTiles = content.titleA == content_.titleA && content.titleB == content_.titleB &&
                           content.colorA == content_.colorA && content.colorB == content_.colorB;
    const auto waiting = [](const Content& c) { return c.first.empty() && c.second.empty(); };
    const bool resized = waiting(content) != waiting(content_);
    auto shownRanges = observedRanges(content);
    // Titles and colours count here too, as they are also drawn below the chart. While waiting
    // before and after, the partial repaint still covers everything, because 126 is less than
    // chartHeight.
    const bool sameBelow = !resized && sameTiles && shownRanges == ranges_;
    ranges_ = std::move(shownRanges);
    content_ = std::move(content);
    if (sameTiles) {
        tileA_->setValue(TirelChartTexts::rate(content_.currentA));
        tileB_->setValue(TirelChartTexts::rate(content_.currentB));
    } else {
        auto* a = new TirelMetricTile(content_.titleA, TirelChartTexts::rate(content_.currentA), content_.colorA, this);
        auto* b = new TirelMetricTile(content_.titleB, TirelChartTexts::rate(content_.currentB), content_.colorB, this);
        // replaceWidget hands back the old layout item, which is ours to delete.
        delete layout()->replaceWidget(tileA_, a);
        // The search descends into nested layouts by default, which is how the tiles are found in
        // their row inside the vertical stack.
        delete layout()->replaceWidget(tileB_, b);
        delete tileA_;
        delete tileB_;
        tileA_ = a;
        tileB_ = b;
    }
    updateAccessibility();
    // Only the waiting text and the chart differ in height.
    if (resized) body_->updateGeometry();
    // The chart moves with every sample; the titles and observed ranges below it only now and then.
    if (sameBelow) body_->update(0, 0, body_->width(), chartHeight);
    else body_->update();
}

double TirelRateHistory::maximum() const { return TirelChartScale::rateMaximum(content_.first, content_.second); }

// Ticks are positions from 0 to 1, turned back into rates for their labels: with a maximum of 2000
// they read as 0, 1000 and 2000. The maximum is captured by value because the formatter outlives
// this call.
TirelScientificAxes TirelRateHistory::axes() const {
    const double m = maximum();
    return {true, content_.domain, {0, 0.5, 1}, [m](double position) { return rateOf(position * m); }};
}

// Unlike axes(), this passes the ticks in real units. Only the line style marks the series as
// continuous.
TirelChartAccessibility TirelRateHistory::chartAccessibility() const {
    const double m = maximum();
    const bool continuous = content_.style == Style::lines;
    return {content_.titleA + QStringLiteral(" / ") + content_.titleB,
            content_.domain,
            0,
            m,
            {0, m * 0.5, m},
            rateOf,
            {{content_.titleA, content_.first, continuous}, {content_.titleB, content_.second, continuous}}};
}

// Built on first request and kept until the content changes; the returned reference must not be
// held across setContent().
const TirelChartDescriptor& TirelRateHistory::chartDescriptor() const {
    if (!descriptor_) descriptor_ = chartAccessibility().makeChartDescriptor();
    return *descriptor_;
}

// Must run after content_ is replaced, as it reads the new titles and rates. The four arguments go
// in with one arg() call, so a title that contains something like %2 is not substituted again.
void TirelRateHistory::updateAccessibility() {
    TirelAccessibleText::setName(this,
                                 tr("%1 / %2: %1 %3, %2 %4", "two rates, each after its title")
                                     .arg(content_.titleA, content_.titleB, TirelChartTexts::rate(content_.currentA),
                                          TirelChartTexts::rate(content_.currentB)));
    descriptor_.reset();
}

} // namespace quarno
