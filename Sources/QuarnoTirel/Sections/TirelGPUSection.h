#pragma once

#include "QuarnoTirel/Sections/TirelKeyedRows.h"

#include <QWidget>

#include <cstdint>

namespace quarno {

class TirelDashboardState;
class TirelGPUBlock;
class TirelText;

// The GPU module's detail: per GPU its utilization, a bar and its utilization history.
class TirelGPUSection : public QWidget {
    Q_OBJECT
public:
    explicit TirelGPUSection(TirelDashboardState& state, QWidget* parent = nullptr);

    void refresh();
    QWidget* block(std::uint64_t id) const;

private:
    TirelDashboardState& state_;
    TirelKeyedRows<std::uint64_t, TirelGPUBlock> blocks_{16};
    TirelText* empty_;
};

} // namespace quarno
