#pragma once

#include "QuarnoTirel/Sections/TirelKeyedRows.h"

#include <QWidget>

#include <string>

namespace quarno {

class TirelDashboardState;
class TirelDetailRow;

// The clocks module's detail: the local time and each chosen zone's, advanced on every
// minute boundary and re-listed when the chosen zones change.
class TirelClocksSection : public QWidget {
    Q_OBJECT
public:
    explicit TirelClocksSection(TirelDashboardState& state, QWidget* parent = nullptr);

    void refresh();
    // The rows' titles and values, the local one first.
    std::vector<std::pair<QString, QString>> rows() const;

private:
    TirelDashboardState& state_;
    TirelDetailRow* local_;
    TirelKeyedRows<std::string, TirelDetailRow> zones_{8};
    std::vector<std::string> shown_;
};

} // namespace quarno
