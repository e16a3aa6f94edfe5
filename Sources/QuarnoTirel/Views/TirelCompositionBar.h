#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>

namespace quarno {

// Memory in use as three touching segments (active, wired, compressed) on a faint track,
// each at most the full width.
class TirelCompositionBar : public QWidget {
    Q_OBJECT
public:
    explicit TirelCompositionBar(QWidget* parent = nullptr);

    void setValues(std::optional<std::uint64_t> active, std::optional<std::uint64_t> wired,
                   std::optional<std::uint64_t> compressed, std::optional<std::uint64_t> total);

    // Widths of the three segments for a bar of `width`.
    static std::array<double, 3> segmentWidths(double width, const std::array<double, 3>& values, double total);

    QSize sizeHint() const override { return {120, 15}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<double, 3> values_{};
    double total_ = 1;
};

} // namespace quarno
