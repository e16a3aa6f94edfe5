/*
 * Works out fill shares, cell grids and marker offsets for gauges from plain numbers, without
 * painting or keeping state. Missing or extreme input ends in a bounded result, so callers can
 * draw it directly.
 */
#include "QuarnoTirel/Visuals/TirelGaugeGeometry.h"

#include <algorithm>
#include <cmath>

namespace quarno::TirelGaugeGeometry {

double meterFraction(std::optional<double> value, double maximum) {
    // Finiteness is tested before the division because clamp would let NaN through.
    if (!value || !std::isfinite(*value) || !std::isfinite(maximum) || !(maximum > 0)) return 0;
    return std::clamp(*value / maximum, 0.0, 1.0);
}

double ringFraction(const std::vector<double>& segments, std::optional<double> total, std::size_t k) {
    double sum = 0;
    for (std::size_t i = 0; i < std::min(k, segments.size()); ++i)
        if (segments[i] > 0) sum += segments[i]; // also drops NaN
    if (total && *total >= 1) sum /= *total;
    // Written as a negation so that NaN, as from infinity divided by infinity, also gives 0.
    if (!(sum > 0)) return 0;
    return std::min(sum, 1.0);
}

QRectF CoreGrid::cell(int index) const {
    // With 3 columns, index 4 lies in column 1 of row 1, at y 16: a cell of 12 and a gap of 4.
    const int column = index % columns;
    const int row = index / columns;
    return {column * (cellWidth + 4), row * 16.0, cellWidth, 12};
}

CoreGrid coreGrid(double width, int physicalCores) {
    CoreGrid grid;
    grid.count = std::clamp(physicalCores, 0, 256);
    const double available = std::max(width, 14.0);
    // n columns of 14 with gaps of 4 need 18n - 4, hence the + 4. Width 60 gives 3 columns, each
    // widened to (60 - 8) / 3, about 17.3.
    grid.columns = std::max(1, static_cast<int>(std::floor((available + 4) / 18)));
    grid.cellWidth = (available - 4.0 * (grid.columns - 1)) / grid.columns;
    grid.rows = (grid.count + grid.columns - 1) / grid.columns;
    grid.height = grid.rows == 0 ? 0 : grid.rows * 12.0 + (grid.rows - 1) * 4.0;
    return grid;
}

double radioPosition(int dBm) {
    // The sum in integers first: every reading stays finite.
    const double position = static_cast<double>(static_cast<long long>(dBm) + 130) / 130.0;
    return std::clamp(position, 0.0, 1.0);
}

RadioBar radioBar(double width, std::optional<int> signal, std::optional<int> noise) {
    RadioBar bar;
    const double w = std::max(width, 0.0);
    for (int tick : {-130, -90, -50, 0}) bar.ticks.push_back(radioPosition(tick) * w);
    const std::optional<double> s = signal ? std::optional(radioPosition(*signal) * w) : std::nullopt;
    const std::optional<double> n = noise ? std::optional(radioPosition(*noise) * w) : std::nullopt;
    if (s && n) bar.span = QRectF(std::min(*s, *n), 2, std::abs(*s - *n), 16);
    if (n) bar.noiseMarker = std::max(0.0, std::min(*n, w - 3));
    // The offset is the dot's left edge, 5 before its centre. At width 260, -65 dBm is centred on
    // 130 and starts at 125; 0 dBm is held at 250 to stay inside.
    if (s) bar.signalDot = std::max(0.0, std::min(std::max(*s - 5, 0.0), w - 10));
    return bar;
}

} // namespace quarno::TirelGaugeGeometry
