#pragma once

#include <QWidget>

namespace quarno {

class TirelDashboardState;
class TirelDetailRow;
class TirelMeter;
class TirelMetricTile;
class TirelScalarHistory;
class TirelText;

// The battery module's detail: with an internal battery its charge, history, status,
// estimate and health; always the system's power source, low-power mode and thermal state.
class TirelBatterySection : public QWidget {
    Q_OBJECT
public:
    explicit TirelBatterySection(TirelDashboardState& state, QWidget* parent = nullptr);

    void refresh();
    QWidget* batteryBlock() const { return battery_; }

private:
    TirelDashboardState& state_;
    QWidget* battery_;
    TirelMetricTile* charge_;
    TirelMetricTile* source_;
    TirelMeter* chargeMeter_;
    TirelScalarHistory* history_;
    TirelDetailRow* status_;
    TirelDetailRow* estimate_ = nullptr;
    QWidget* estimateHolder_;
    TirelMetricTile* capacity_;
    TirelMetricTile* cycles_;
    TirelMeter* capacityMeter_;
    TirelDetailRow* condition_;
    TirelText* none_;
    TirelDetailRow* powerSource_;
    TirelDetailRow* lowPower_;
    TirelDetailRow* thermal_;
};

} // namespace quarno
