#pragma once

#include "QuarnoUI/DynamicColor.h"

#include <QWidget>

#include <optional>
#include <vector>

namespace quarno {

// One coloured share of a capacity ring, in the ring's unit.
struct TirelRingSegment {
    double value = 0;
    DynamicColor color{QColor(), QColor()};
};

// A 120 × 120 ring of coloured shares of a capacity, clockwise from the top, with a big
// value and a small label in its centre; read as "<label>: <value>".
class TirelCapacityRing : public QWidget {
    Q_OBJECT
public:
    TirelCapacityRing(std::vector<TirelRingSegment> segments, std::optional<double> total, QString value, QString label,
                      QWidget* parent = nullptr);

    void setContent(std::vector<TirelRingSegment> segments, std::optional<double> total, QString value, QString label);

    // The arcs drawn, each from one fraction of the circle to the next; none without a
    // positive total.
    struct Arc {
        double from = 0;
        double to = 0;
        DynamicColor color{QColor(), QColor()};
    };
    std::vector<Arc> arcs() const;

    static constexpr int side = 120;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<TirelRingSegment> segments_;
    std::optional<double> total_;
    QString value_;
    QString label_;
};

} // namespace quarno
