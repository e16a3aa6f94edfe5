#pragma once

#include "QuarnoTirel/Sections/TirelKeyedRows.h"
#include "QuarnoTirelCore/ProcessSample.h"

#include <QWidget>

#include <vector>

namespace quarno {

class TirelText;
class TirelProcessRow;

// Ranked processes, drawn in the order given (it neither sorts nor cuts): a row per pid
// with its icon, name and CPU bar, and with `showMemory` a CPU and an RSS column with
// their bars. Rows are kept by pid between samples.
class TirelProcessRankings : public QWidget {
    Q_OBJECT
public:
    explicit TirelProcessRankings(bool showMemory, QWidget* parent = nullptr);

    // `sampled` tells "No processes available." from "Waiting for the first sample…".
    void setProcesses(const std::vector<ProcessSample>& processes, bool sampled);

    // The row of a pid, if it is listed; the rows in their shown order.
    QWidget* row(std::int32_t pid) const;
    std::vector<std::int32_t> shownPids() const { return shown_; }
    QString emptyText() const;

private:
    bool showMemory_;
    TirelKeyedRows<std::int32_t, TirelProcessRow> rows_{14};
    TirelText* empty_;
    std::vector<std::int32_t> shown_;
};

} // namespace quarno
