#pragma once

#include "QuarnoTirel/Sections/TirelKeyedRows.h"

#include <QWidget>

#include <string>

namespace quarno {

class TirelDashboardState;
class TirelText;
class TirelWiFiBlock;

// The Wi-Fi block of the network section: per interface its radio state and, while on,
// the signal and noise range, signal-to-noise, transmit rate and channel.
class TirelWiFiDetails : public QWidget {
    Q_OBJECT
public:
    explicit TirelWiFiDetails(TirelDashboardState& state, QWidget* parent = nullptr);

    void refresh();
    QWidget* block(const std::string& interface) const;

private:
    TirelDashboardState& state_;
    TirelKeyedRows<std::string, TirelWiFiBlock> blocks_{12};
    TirelText* empty_;
};

} // namespace quarno
