#include "QuarnoTirel/Visuals/TirelObservedRange.h"

#include "QuarnoTirel/Visuals/TirelFonts.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QFontMetrics>
#include <QPainter>

namespace quarno {

namespace {

QFont rowFont() { return TirelFonts::system(11); }

} // namespace

TirelObservedRange::TirelObservedRange(std::vector<double> values, TirelChartTexts::Format format, QWidget* parent)
    : QWidget(parent), values_(std::move(values)), format_(std::move(format)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TirelObservedRange::setValues(std::vector<double> values) {
    values_ = std::move(values);
    update();
}

QString TirelObservedRange::minimumText() const {
    return tr("Min %1", "the observed minimum").arg(TirelChartTexts::observedRange(values_, format_).first);
}

QString TirelObservedRange::maximumText() const {
    return tr("Max %1", "the observed maximum").arg(TirelChartTexts::observedRange(values_, format_).second);
}

int TirelObservedRange::rowHeight() { return QFontMetrics(rowFont()).height(); }

void TirelObservedRange::paint(QPainter& painter, const QRectF& row, const std::vector<double>& values,
                               const TirelChartTexts::Format& format, const QColor& secondary) {
    const auto [minimum, maximum] = TirelChartTexts::observedRange(values, format);
    const QString minText = tr("Min %1", "the observed minimum").arg(minimum);
    const QString maxText = tr("Max %1", "the observed maximum").arg(maximum);
    const QFont font = rowFont();
    const QFontMetricsF metrics(font);
    painter.save();
    painter.setFont(font);
    painter.setPen(secondary);
    const double maxWidth = metrics.horizontalAdvance(maxText);
    QRectF maxRect(row.right() - maxWidth, row.top(), maxWidth, row.height());
    painter.drawText(maxRect, Qt::AlignRight | Qt::AlignVCenter, maxText);
    const double minWidth = metrics.horizontalAdvance(minText);
    const QRectF minRect(maxRect.left() - 8 - minWidth, row.top(), minWidth, row.height());
    painter.drawText(minRect, Qt::AlignRight | Qt::AlignVCenter, minText);
    // The figures come first: the label gives way to them (ends in "…", or goes) when a row is narrow.
    const double labelRoom = minRect.left() - 8 - row.left();
    const QString label =
        metrics.elidedText(tr("Observed", "a range of values seen so far"), Qt::ElideRight, labelRoom);
    if (labelRoom > 0 && label != QStringLiteral("…"))
        painter.drawText(QRectF(row.left(), row.top(), labelRoom, row.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         label);
    painter.restore();
}

QSize TirelObservedRange::sizeHint() const { return {240, rowHeight()}; }

void TirelObservedRange::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, QRectF(rect()), values_, format_, TirelPalette::secondary().resolved(*this));
}

} // namespace quarno
