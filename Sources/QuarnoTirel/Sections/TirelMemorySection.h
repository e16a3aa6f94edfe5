#pragma once

#include "QuarnoTirel/Visuals/TirelCapacityRing.h"
#include "QuarnoTirelCore/TirelSnapshot.h"

#include <QWidget>

#include <optional>

namespace quarno {

class TirelCapacityRing;
class TirelDashboardState;
class TirelDetailRow;
class TirelLegend;
class TirelMeter;
class TirelMetricTile;
class TirelRateHistory;
class TirelScalarHistory;

// The memory module's detail: the capacity ring and composition, the used-memory history,
// pressure and free pages, swap, and the paging and swap rates.
class TirelMemorySection : public QWidget {
    Q_OBJECT
public:
    explicit TirelMemorySection(TirelDashboardState& state, QWidget* parent = nullptr);

    void refresh();

    // Active, wired and compressed (a missing one as 0); none without a used figure.
    static std::vector<TirelRingSegment> ringSegments(const std::optional<TirelSnapshot>& snapshot);

private:
    TirelDashboardState& state_;
    TirelCapacityRing* ring_;
    TirelLegend* legends_[4];
    TirelMetricTile* used_;
    TirelMetricTile* physical_;
    TirelScalarHistory* history_;
    TirelMetricTile* pressure_;
    TirelMetricTile* free_;
    TirelDetailRow* swap_;
    TirelMeter* swapMeter_;
    TirelRateHistory* paging_;
    TirelRateHistory* swapping_;
};

} // namespace quarno
