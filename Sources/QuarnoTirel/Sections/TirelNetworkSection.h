#pragma once

#include "QuarnoTirel/Sections/TirelKeyedRows.h"

#include <QWidget>

#include <cstdint>
#include <string>

namespace quarno {

class TirelDashboardState;
class TirelInterfaceCard;
class TirelMetricTile;
class TirelObservedRange;
class TirelText;
class TirelTrafficRow;

// The network module's detail: rates and history, observed ranges and totals, traffic by
// process, the Wi-Fi block and a card per local interface with its addresses.
class TirelProcessFailureNote;

class TirelNetworkSection : public QWidget {
    Q_OBJECT
public:
    explicit TirelNetworkSection(TirelDashboardState& state, QWidget* parent = nullptr);

    void refresh();
    QWidget* trafficRow(std::int32_t pid) const;
    QWidget* interfaceCard(const std::string& name) const;

private:
    TirelDashboardState& state_;
    TirelMetricTile* download_;
    TirelMetricTile* upload_;
    TirelObservedRange* received_;
    TirelObservedRange* sent_;
    TirelText* scale_;
    TirelMetricTile* downloaded_;
    TirelMetricTile* uploaded_;
    TirelKeyedRows<std::int32_t, TirelTrafficRow> traffic_{14};
    TirelText* noTraffic_;
    TirelProcessFailureNote* trafficFailure_;
    TirelKeyedRows<std::string, TirelInterfaceCard> interfaces_{12};
    TirelText* noInterfaces_;
};

} // namespace quarno
