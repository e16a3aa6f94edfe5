/*
 * Paints a single series with its caption and observed range directly on the widget, without child
 * widgets or a layout. setContent() compares old and new content to decide which horizontal strips
 * to repaint, then paintEvent() draws caption, frame, marks, labels and range from content_. The
 * strip positions in setContent(), the height in sizeHint() and the rectangles in paintEvent()
 * follow the same arithmetic and have to change together. The accessible name is set at once on
 * new content, while the fuller chart description is built only when asked for.
 */
#include "QuarnoTirel/Visuals/TirelScalarHistory.h"

#include "QuarnoTirel/Visuals/TirelAccessibleText.h"

#include "QuarnoTirel/Visuals/TirelChartAccessible.h"
#include "QuarnoTirel/Visuals/TirelChartGrid.h"
#include "QuarnoTirel/Visuals/TirelChartMarks.h"
#include "QuarnoTirel/Visuals/TirelChartScale.h"
#include "QuarnoTirel/Visuals/TirelFonts.h"
#include "QuarnoTirel/Visuals/TirelObservedRange.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"
#include "QuarnoTirel/Visuals/TirelScientificAxes.h"

#include <QFontMetrics>
#include <QPainter>

namespace quarno {

namespace {

constexpr int spacing = 8;
constexpr double lineWidth = 2.5;
constexpr double dotArea = 34;

// Has to measure the same font that paintEvent() sets for the caption, since the chart's top edge
// is derived from it.
int captionHeight() { return QFontMetrics(TirelFonts::system(11)).height(); }

std::vector<double> valuesOf(const std::vector<TirelHistoryPoint>& points) {
    std::vector<double> values;
    values.reserve(points.size());
    for (const TirelHistoryPoint& point : points) values.push_back(point.value);
    return values;
}

} // namespace

// The name is computed from content_, which the initialiser list has already filled; the parameter
// is moved from by then.
TirelScalarHistory::TirelScalarHistory(Content content, QWidget* parent)
    : QWidget(parent), content_(std::move(content)) {
    TirelChartAccessible::install();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    updateAccessibility();
}

// Everything that needs the old content is worked out before the move. Gaining the first point or
// losing the last one adds or removes the range row, so that case asks for a new layout and
// repaints in full.
void TirelScalarHistory::setContent(Content content) {
    const bool resized = content.points.empty() != content_.points.empty();
    const bool sameCaption = content.scale == content_.scale;
    // Each content is formatted with its own formatter, so a change of unit that alters the text
    // is noticed even when the values are the same.
    const auto observed = [](const Content& c) { return TirelChartTexts::observedRange(valuesOf(c.points), c.format); };
    const bool sameRange = !resized && observed(content) == observed(content_);
    content_ = std::move(content);
    updateAccessibility();
    if (resized) {
        updateGeometry();
        update();
        return;
    }
    // The chart moves with every sample; the caption and the observed range only now and then.
    const int chartTop = captionHeight() + spacing;
    // With a caption 14 high, chartTop is 22: the caption strip is 0 to 22, the chart 22 to 148,
    // and the range strip everything from 148 down. The point colour needs no check, as it is used
    // only inside the chart strip, which is repainted on each call.
    if (!sameCaption) update(0, 0, width(), chartTop);
    update(0, chartTop, width(), chartHeight);
    if (!sameRange) update(0, chartTop + chartHeight, width(), height() - chartTop - chartHeight);
}

// Derived from the maximum given with the content and not from the points, so the scale stays put
// while samples come and go.
double TirelScalarHistory::effectiveMaximum() const { return TirelChartScale::scalarMaximum(content_.maximum); }

// Ticks are in the series' own units here, while axes() gives them as positions from 0 to 1.
TirelChartAccessibility TirelScalarHistory::chartAccessibility() const {
    const double m = effectiveMaximum();
    return {content_.label,
            content_.domain,
            0,
            m,
            {0, m * 0.5, m},
            content_.format,
            {{content_.label, content_.points, true}}};
}

// Formatter and maximum are copied into the lambda, so the axes stay usable after content_ is
// replaced. With a maximum of 80 the labels are those of 0, 40 and 80. Without a formatter the
// labels are empty, and plotArea() then reserves no room on the left.
TirelScientificAxes TirelScalarHistory::axes() const {
    const double m = effectiveMaximum();
    const TirelChartTexts::Format format = content_.format;
    return {true, content_.domain, {0, 0.5, 1}, [format, m](double position) {
                return format ? format(position * m) : QString();
            }};
}

// Cached until updateAccessibility() resets it, so a reference obtained here ends with the next
// setContent().
const TirelChartDescriptor& TirelScalarHistory::chartDescriptor() const {
    if (!descriptor_) descriptor_ = chartAccessibility().makeChartDescriptor();
    return *descriptor_;
}

// Dropping the cached description here is what keeps chartDescriptor() from answering with the
// previous samples.
void TirelScalarHistory::updateAccessibility() {
    TirelAccessibleText::setName(this, TirelChartTexts::scalarSummary(content_.label, content_.scale,
                                                                      valuesOf(content_.points), content_.format));
    descriptor_.reset();
}

// A caption 14 high gives 14 + 8 + 126 = 148 without points; with points, a gap of 8 and the range
// row are added, matching the row drawn at the end of paintEvent().
QSize TirelScalarHistory::sizeHint() const {
    int height = captionHeight() + spacing + chartHeight;
    if (!content_.points.empty()) height += spacing + TirelObservedRange::rowHeight();
    return {320, height};
}

QSize TirelScalarHistory::minimumSizeHint() const { return {160, sizeHint().height()}; }

void TirelScalarHistory::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = TirelPalette::primary().resolved(*this);
    const QColor secondary = TirelPalette::secondary().resolved(*this);
    const double width = this->width();

    painter.setFont(TirelFonts::system(11));
    painter.setPen(secondary);
    const QRectF caption(0, 0, width, captionHeight());
    texts_.draw(painter, caption, Qt::AlignLeft | Qt::AlignVCenter,
                tr("Scale: %1", "a chart's scale").arg(content_.scale));

    const QRectF chart(0, caption.bottom() + spacing, width, chartHeight);
    // Without points there is no axis, mark or range row to draw; the waiting text takes the
    // chart's rectangle, so the chart strip alone covers it.
    if (content_.points.empty()) {
        TirelChartGrid::paint(painter, chart, primary);
        painter.setFont(TirelFonts::system(12));
        painter.setPen(secondary);
        texts_.draw(painter, chart, Qt::AlignCenter, tr("Waiting for available samples"));
        return;
    }

    const double m = effectiveMaximum();
    const TirelScientificAxes axes = this->axes();
    const QRectF plot = axes.plotArea(chart);
    axes.paintFrame(painter, plot, primary);
    const QColor color = content_.color.resolved(*this);
    TirelMarkLayer::Frame frame;
    frame.plot = plot;
    frame.reachable = TirelChartMarks::reachable(plot);
    frame.lower = content_.domain.lower.toMSecsSinceEpoch();
    frame.span = content_.domain.lower.msecsTo(content_.domain.upper);
    // Room for a dot plus the line width; it has to grow if larger marks are drawn in the callback
    // below.
    frame.reach = TirelChartMarks::dotRadius(dotArea) + lineWidth;
    // Scale and colour are the inputs of the marks that the other frame fields leave out. The
    // colour is the resolved one, so a different resolved shade yields a different string.
    frame.style = QString::number(m, 'g', 17) + u':' + QString::number(color.rgba());
    const std::vector<TirelHistoryPoint>& points = content_.points;
    marks_.paint(painter, frame, TirelChartMarks::readings({&points}),
                 [&](QPainter& layer, const TirelMarkLayer::Placement& at, qint64 from, qint64 to) {
                     TirelChartMarks::paintLines(layer, plot, at, points, m, color, lineWidth, {from, to});
                     // Dots follow the lines so that they lie on top, and the axis labels come
                     // after both.
                     TirelChartMarks::paintDots(layer, plot, at, points, m, color, dotArea, 0, {from, to});
                 });
    axes.paintLabels(painter, chart, plot, primary, &texts_);

    const QRectF row(0, chart.bottom() + spacing, width, TirelObservedRange::rowHeight());
    TirelObservedRange::paint(painter, row, valuesOf(content_.points), content_.format, secondary, &texts_);
}

} // namespace quarno
