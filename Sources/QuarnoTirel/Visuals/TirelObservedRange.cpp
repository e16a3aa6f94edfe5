/*
 * Draws one row of text with the smallest and largest of a list of values at its right end and a
 * label in the room left over. The static paint does the drawing from its arguments alone, so the
 * widget's paintEvent and a caller with a painter of its own get the same row. The values are kept
 * as given and formatted at each paint and each text query, while setValues asks for a repaint
 * just when an extreme has moved.
 */
#include "QuarnoTirel/Visuals/TirelObservedRange.h"

#include "QuarnoTirel/Visuals/TirelChartScale.h"
#include "QuarnoTirel/Visuals/TirelFonts.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"
#include "QuarnoTirel/Visuals/TirelTextLayouts.h"

#include <QFontMetrics>
#include <QPainter>

namespace quarno {

namespace {

QFont rowFont() { return TirelFonts::system(11); }

} // namespace

TirelObservedRange::TirelObservedRange(std::vector<double> values, TirelChartTexts::Format format, QWidget* parent)
    : QWidget(parent), values_(std::move(values)), format_(std::move(format)),
      layouts_(std::make_unique<TirelTextLayouts>(8)) {
    // The height stays at the hint's one line of text, while the width may grow or shrink with the
    // layout.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TirelObservedRange::setValues(std::vector<double> values) {
    // The row shows only the smallest and largest value.
    const bool same = TirelChartScale::observed(values) == TirelChartScale::observed(values_);
    // Moved after the comparison, which still needs both lists. Going from {1, 5, 3} to {5, 1}
    // keeps both extremes, so the new list is stored without a repaint.
    values_ = std::move(values);
    if (!same) update();
}

// The string and its context match those in paint, so this text agrees with the one on screen in
// every translation.
QString TirelObservedRange::minimumText() const {
    return tr("Min %1", "the observed minimum").arg(TirelChartTexts::observedRange(values_, format_).first);
}

QString TirelObservedRange::maximumText() const {
    return tr("Max %1", "the observed maximum").arg(TirelChartTexts::observedRange(values_, format_).second);
}

int TirelObservedRange::rowHeight() { return QFontMetrics(rowFont()).height(); }

// Laid out from right to left. In a row 240 wide starting at 0, a maximum 50 wide starts at 190, a
// minimum 45 wide at 190 − 8 − 45 = 137, and the label gets 137 − 8 = 129.
void TirelObservedRange::paint(QPainter& painter, const QRectF& row, const std::vector<double>& values,
                               const TirelChartTexts::Format& format, const QColor& secondary,
                               TirelTextLayouts* layouts) {
    const auto [minimum, maximum] = TirelChartTexts::observedRange(values, format);
    const QString minText = tr("Min %1", "the observed minimum").arg(minimum);
    const QString maxText = tr("Max %1", "the observed maximum").arg(maximum);
    const QFont font = rowFont();
    const QFontMetricsF metrics(font);
    // The painter may belong to a caller, so its font and pen are put back at the end.
    painter.save();
    painter.setFont(font);
    painter.setPen(secondary);
    // Layouts are optional: with none given the text is drawn directly, in the same box and
    // alignment.
    const auto text = [&](const QRectF& box, int alignment, const QString& label) {
        if (layouts) layouts->draw(painter, box, alignment, label);
        else painter.drawText(box, alignment, label);
    };
    const double maxWidth = metrics.horizontalAdvance(maxText);
    QRectF maxRect(row.right() - maxWidth, row.top(), maxWidth, row.height());
    text(maxRect, Qt::AlignRight | Qt::AlignVCenter, maxText);
    const double minWidth = metrics.horizontalAdvance(minText);
    const QRectF minRect(maxRect.left() - 8 - minWidth, row.top(), minWidth, row.height());
    text(minRect, Qt::AlignRight | Qt::AlignVCenter, minText);
    // The figures come first: the label gives way to them (ends in "…", or goes) when a row is narrow.
    const double labelRoom = minRect.left() - 8 - row.left();
    const QString label =
        metrics.elidedText(tr("Observed", "a range of values seen so far"), Qt::ElideRight, labelRoom);
    // With no room the box would have no width or a negative one, and an ellipsis alone would tell
    // the reader nothing.
    if (labelRoom > 0 && label != QStringLiteral("…"))
        text(QRectF(row.left(), row.top(), labelRoom, row.height()), Qt::AlignLeft | Qt::AlignVCenter, label);
    painter.restore();
}

// Defined here, where TirelTextLayouts is a complete type, as the unique_ptr needs that to delete
// it.
TirelObservedRange::~TirelObservedRange() = default;

QSize TirelObservedRange::sizeHint() const { return {240, rowHeight()}; }

void TirelObservedRange::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, QRectF(rect()), values_, format_, TirelPalette::secondary().resolved(*this), layouts_.get());
}

} // namespace quarno
