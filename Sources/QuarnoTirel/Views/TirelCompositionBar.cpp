/*
 * Paints three memory amounts as coloured segments, left to right, on a faint rounded track.
 * setValues() stores the amounts as doubles, renews the accessible name and asks for a repaint;
 * paintEvent() then gets the widths from segmentWidths(), which depends on its arguments alone.
 */
#include "QuarnoTirel/Views/TirelCompositionBar.h"

#include "QuarnoTirel/Visuals/TirelAccessibleText.h"

#include "QuarnoTirel/Views/TirelTexts.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace quarno {

TirelCompositionBar::TirelCompositionBar(QWidget* parent) : QWidget(parent) {
    setFixedHeight(15);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setValues(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
}

void TirelCompositionBar::setValues(std::optional<std::uint64_t> active, std::optional<std::uint64_t> wired,
                                    std::optional<std::uint64_t> compressed, std::optional<std::uint64_t> total) {
    // A missing amount is drawn as zero, but the accessible name below gets the optional itself.
    auto number = [](std::optional<std::uint64_t> v) { return v ? static_cast<double>(*v) : 0.0; };
    values_ = {number(active), number(wired), number(compressed)};
    // At least 1, so a missing or zero total never divides by zero.
    total_ = std::max(1.0, number(total));
    TirelAccessibleText::setName(this, tr("Memory composition. Active %1, wired %2, compressed %3")
                                           .arg(TirelTexts::binaryBytes(active), TirelTexts::binaryBytes(wired),
                                                TirelTexts::binaryBytes(compressed)));
    update();
}

std::array<double, 3> TirelCompositionBar::segmentWidths(double width, const std::array<double, 3>& values,
                                                         double total) {
    // Three pixels are held back for the one-pixel step after each segment; a bar narrower than
    // that gets zero widths.
    const double usable = std::max(width - 3, 0.0);
    std::array<double, 3> widths{};
    // With width 103 and total 16, an amount of 4 gives 100 * 4 / 16 = 25 pixels.
    for (std::size_t i = 0; i < 3; ++i) widths[i] = usable * std::min(values[i] / std::max(total, 1.0), 1.0);
    return widths;
}

void TirelCompositionBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 3, 3);
    // The clip rounds the outer corners of track and segments alike.
    painter.setClipPath(clip);
    painter.fillRect(rect(), TirelPalette::withOpacity(TirelPalette::primary().resolved(*this), 0.08 / 0.85));
    const std::array<const DynamicColor*, 3> colors = {&TirelPalette::memory(), &TirelPalette::system(),
                                                       &TirelPalette::network()};
    const auto widths = segmentWidths(width(), values_, total_);
    double x = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        painter.fillRect(QRectF(x, 0, widths[i], height()), colors[i]->resolved(*this));
        x += widths[i] + 1;
    }
}

} // namespace quarno
