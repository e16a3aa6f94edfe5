#pragma once

#include "QuarnoTirelCore/ProcessSample.h"

#include <QWidget>

class QVBoxLayout;

#include <vector>

namespace quarno {

class TirelText;
class TirelProcessActions;
class TirelProcessFailureNote;
class TirelProcessRow;
class TirelProcessRowMenu;

// Ranked processes, drawn in the order given (it neither sorts nor cuts): a row per
// process with its icon, name and CPU bar, and with `showMemory` a CPU and an RSS column
// with their bars. Rows are kept by place: row i shows the i-th process of each sample, so
// a new order fills the rows again and moves none; rows are made when the list grows and
// hidden when it shrinks. Each offers the process menu, and a process that could not be
// ended is named in one line under the list.
class TirelProcessRankings : public QWidget {
    Q_OBJECT
public:
    TirelProcessRankings(bool showMemory, TirelProcessActions& actions, QWidget* parent = nullptr);

    // `sampled` tells "No processes available." from "Waiting for the first sample…".
    void setProcesses(const std::vector<ProcessSample>& processes, bool sampled);

    // The row of a pid, if it is listed; the row at a place, if one is shown there; the
    // pids in their shown order.
    QWidget* row(std::int32_t pid) const;
    QWidget* rowAt(std::size_t index) const;
    std::vector<std::int32_t> shownPids() const { return shown_; }
    QString emptyText() const;
    TirelProcessRowMenu* menu(std::int32_t pid) const;
    TirelProcessFailureNote* failureNote() const { return failure_; }

private:
    bool showMemory_;
    TirelProcessActions& actions_;
    TirelProcessRow* rowOf(std::int32_t pid) const;

    QWidget* list_;
    QVBoxLayout* listLayout_;
    std::vector<TirelProcessRow*> rows_; // the first shown_.size() of them are shown
    TirelText* empty_;
    TirelProcessFailureNote* failure_;
    std::vector<std::int32_t> shown_;
};

} // namespace quarno
