#pragma once

#include "QuarnoTirel/Sections/TirelKeyedRows.h"

#include <QWidget>

#include <cstdint>
#include <string>

namespace quarno {

class TirelCapacityRing;
class TirelDashboardState;
class TirelDetailRow;
class TirelDeviceChart;
class TirelDiskProcessRow;
class TirelLegend;
class TirelText;
class TirelVolumeRow;

// The startup disk module's detail: the startup volume's capacity ring, a row per mounted
// volume, a read/write chart per storage device and the five processes with most disk I/O.
class TirelProcessFailureNote;

class TirelDiskSection : public QWidget {
    Q_OBJECT
public:
    explicit TirelDiskSection(TirelDashboardState& state, QWidget* parent = nullptr);

    void refresh();
    QWidget* volumeRow(const std::string& id) const;
    QWidget* deviceChart(std::uint64_t id) const;
    QWidget* processRow(std::int32_t pid) const;

private:
    TirelDashboardState& state_;
    QWidget* capacity_;
    TirelCapacityRing* ring_;
    TirelLegend* used_;
    TirelLegend* free_;
    TirelDetailRow* total_;
    TirelText* noCapacity_;
    TirelKeyedRows<std::string, TirelVolumeRow> volumes_{16};
    TirelText* noVolumes_;
    TirelKeyedRows<std::uint64_t, TirelDeviceChart> devices_{16};
    TirelText* noDevices_;
    TirelKeyedRows<std::int32_t, TirelDiskProcessRow> processes_{12};
    TirelText* noProcesses_;
    TirelProcessFailureNote* processFailure_;
};

} // namespace quarno
