#pragma once

#include "QuarnoTirel/Sections/TirelKeyedRows.h"

#include <QWidget>

namespace quarno {

class TirelBlockTitle;
class TirelCoreGrid;
class TirelCoreInventory;
class TirelDashboardState;
class TirelDetailRow;
class TirelHeading;
class TirelLegend;
class TirelMetricTile;
class TirelObservedRange;
class TirelProcessRankings;
class TirelText;

// The CPU module's detail: total and history, user and system shares, the processor
// layout, a cell per logical core, load averages, uptime and the five busiest processes.
class TirelCPUSection : public QWidget {
    Q_OBJECT
public:
    explicit TirelCPUSection(TirelDashboardState& state, QWidget* parent = nullptr);

    void refresh();

private:
    TirelDashboardState& state_;
    TirelHeading* heading_;
    TirelObservedRange* range_;
    TirelLegend* user_;
    TirelLegend* system_;
    TirelBlockTitle* layoutTitle_;
    TirelKeyedRows<std::size_t, TirelCoreInventory> clusters_{8};
    TirelCoreGrid* cores_;
    TirelText* noCores_;
    TirelMetricTile* load_[3];
    TirelDetailRow* uptime_;
    TirelProcessRankings* top_;
};

} // namespace quarno
