#pragma once

#include <QRectF>

#include <optional>
#include <vector>

namespace quarno::TirelGaugeGeometry {

// How much of a meter is filled: value / maximum within 0…1; 0 for no value, a value that
// is not finite, or a maximum that is not a finite number above 0.
double meterFraction(std::optional<double> value, double maximum);

// Where the boundary after the first k ring segments lies, as a share of the circle:
// the sum of those segments (negative or NaN values count as 0), divided by the total only
// from a total of 1 up, clamped to 0…1.
double ringFraction(const std::vector<double>& segments, std::optional<double> total, std::size_t k);

// The cells of a core grid `width` wide: adaptive columns at least 14 wide, 4 apart.
struct CoreGrid {
    int count = 0; // cells drawn: the physical cores, 0…256
    int columns = 1;
    int rows = 0;
    double cellWidth = 0;
    double height = 0; // 12-high rows, 4 apart
    QRectF cell(int index) const;
};
CoreGrid coreGrid(double width, int physicalCores);

// The layers of a radio-range bar `width` wide over −130…0 dBm, each at its x offset.
struct RadioBar {
    std::optional<QRectF> span;        // signal-to-noise margin
    std::vector<double> ticks;         // x of −130, −90, −50, 0 dBm
    std::optional<double> noiseMarker; // x of the 3-wide noise marker
    std::optional<double> signalDot;   // x of the 10-wide signal dot
};
// Position of a level on the scale, 0…1.
double radioPosition(int dBm);
RadioBar radioBar(double width, std::optional<int> signal, std::optional<int> noise);

} // namespace quarno::TirelGaugeGeometry
