#pragma once

#include "QuarnoTirel/Sections/TirelKeyedRows.h"
#include "QuarnoTirelCore/ProcessSample.h"

#include <QWidget>

#include <vector>

namespace quarno {

class TirelText;
class TirelProcessActions;
class TirelProcessFailureNote;
class TirelProcessRow;
class TirelProcessRowMenu;

// Ranked processes, drawn in the order given (it neither sorts nor cuts): a row per pid
// with its icon, name and CPU bar, and with `showMemory` a CPU and an RSS column with
// their bars. Rows are kept by pid between samples; each offers the process menu, and a
// process that could not be ended is named in one line under the list.
class TirelProcessRankings : public QWidget {
    Q_OBJECT
public:
    TirelProcessRankings(bool showMemory, TirelProcessActions& actions, QWidget* parent = nullptr);

    // `sampled` tells "No processes available." from "Waiting for the first sample…".
    void setProcesses(const std::vector<ProcessSample>& processes, bool sampled);

    // The row of a pid, if it is listed; the rows in their shown order.
    QWidget* row(std::int32_t pid) const;
    std::vector<std::int32_t> shownPids() const { return shown_; }
    QString emptyText() const;
    TirelProcessRowMenu* menu(std::int32_t pid) const;
    TirelProcessFailureNote* failureNote() const { return failure_; }

private:
    bool showMemory_;
    TirelProcessActions& actions_;
    TirelKeyedRows<std::int32_t, TirelProcessRow> rows_{14};
    TirelText* empty_;
    TirelProcessFailureNote* failure_;
    std::vector<std::int32_t> shown_;
};

} // namespace quarno
