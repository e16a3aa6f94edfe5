/*
 * Shows a signal and a noise level as two readouts above a bar, with the ends of the scale written
 * below it. setLevels stores the levels, renews the accessible name and asks for a repaint; the
 * texts and the bar are then worked out from the stored levels. TirelGaugeGeometry gives the
 * horizontal positions, and paintEvent stacks the three rows and adds the colours.
 */
#include "QuarnoTirel/Visuals/TirelRadioRange.h"

#include "QuarnoTirel/Visuals/TirelAccessibleText.h"

#include "QuarnoTirel/Visuals/TirelFonts.h"
#include "QuarnoTirel/Visuals/TirelGaugeGeometry.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QFontMetrics>
#include <QPainter>

namespace quarno {

namespace {

constexpr int spacing = 8;

QFont readoutFont() { return TirelFonts::system(12, QFont::Medium); }
QFont scaleFont() { return TirelFonts::system(10); }

// A missing level reads as a dash, so the readouts and the accessible name still have something to
// say.
QString reading(std::optional<int> dBm) {
    return dBm ? QString::number(*dBm) + QStringLiteral(" dBm") : QStringLiteral("—");
}

} // namespace

TirelRadioRange::TirelRadioRange(std::optional<int> signal, std::optional<int> noise, DynamicColor color,
                                 QWidget* parent)
    : QWidget(parent), color_(color) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Goes through the setter so that the accessible name is there from the start.
    setLevels(signal, noise);
}

void TirelRadioRange::setLevels(std::optional<int> signal, std::optional<int> noise) {
    signal_ = signal;
    noise_ = noise;
    // Comes after both levels are stored, because signalText and noiseText read the members.
    TirelAccessibleText::setName(
        this, tr("%1, %2, scale −130 dBm to 0 dBm", "the signal and noise levels").arg(signalText(), noiseText()));
    update();
}

QString TirelRadioRange::signalText() const { return tr("Signal %1", "a radio signal level").arg(reading(signal_)); }
QString TirelRadioRange::noiseText() const { return tr("Noise %1", "a radio noise level").arg(reading(noise_)); }

QSize TirelRadioRange::sizeHint() const {
    // The same stack that paintEvent draws: readout, gap, bar, gap, scale. A change to one has to
    // be made in the other, or the scale is cut off or leaves a gap.
    return {260,
            QFontMetrics(readoutFont()).height() + spacing + barHeight + spacing + QFontMetrics(scaleFont()).height()};
}
QSize TirelRadioRange::minimumSizeHint() const { return {120, sizeHint().height()}; }

void TirelRadioRange::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = TirelPalette::primary().resolved(*this);
    const QColor secondary = TirelPalette::secondary().resolved(*this);
    const QColor accent = color_.resolved(*this);
    const double w = width();

    const int readout = QFontMetrics(readoutFont()).height();
    painter.setFont(readoutFont());
    painter.setPen(accent);
    painter.drawText(QRectF(0, 0, w, readout), Qt::AlignLeft | Qt::AlignVCenter, signalText());
    painter.setPen(secondary);
    painter.drawText(QRectF(0, 0, w, readout), Qt::AlignRight | Qt::AlignVCenter, noiseText());

    const double top = readout + spacing;
    // Each optional part of the bar is drawn just when the geometry supplies it. The order
    // matters, since later parts cover earlier ones: strip, span, ticks, noise marker, signal dot.
    const TirelGaugeGeometry::RadioBar bar = TirelGaugeGeometry::radioBar(w, signal_, noise_);
    painter.setPen(Qt::NoPen);
    painter.fillRect(QRectF(0, top + 2, w, 16), TirelPalette::withOpacity(primary, 0.08));
    if (bar.span) painter.fillRect(bar.span->translated(0, top), TirelPalette::withOpacity(accent, 0.22));
    // A tick at the far right would fall outside the widget: with a width of 260, one at 260 is
    // moved to 259 and stays visible.
    for (double x : bar.ticks)
        painter.fillRect(QRectF(std::min(x, w - 1), top, 1, barHeight), TirelPalette::withOpacity(primary, 0.22));
    if (bar.noiseMarker) painter.fillRect(QRectF(*bar.noiseMarker, top, 3, barHeight), secondary);
    if (bar.signalDot) {
        painter.setBrush(accent);
        // The position is the dot's left edge. From top + 5 and 10 high, its centre is at top +
        // 10, the middle of the strip running from top + 2 to top + 18.
        painter.drawEllipse(QRectF(*bar.signalDot, top + 5, 10, 10));
    }

    // Below the whole bar, including the ticks and the noise marker, which are taller than the
    // strip when barHeight exceeds 18.
    const double scaleTop = top + barHeight + spacing;
    const int scaleHeight = QFontMetrics(scaleFont()).height();
    painter.setFont(scaleFont());
    painter.setPen(secondary);
    painter.drawText(QRectF(0, scaleTop, w, scaleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("\u2212130 dBm"));
    painter.drawText(QRectF(0, scaleTop, w, scaleHeight), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0 dBm"));
}

} // namespace quarno
