#pragma once

#include <QWidget>

class QToolButton;

namespace quarno {

class TirelDashboardState;
class TirelProcessRankings;

// The processes module's detail: the eight leading processes by CPU or by resident
// memory, as the dashboard's own picker says, each with a CPU and an RSS bar.
class TirelProcessSection : public QWidget {
    Q_OBJECT
public:
    explicit TirelProcessSection(TirelDashboardState& state, QWidget* parent = nullptr);

    void refresh();
    TirelProcessRankings* rankings() const { return rankings_; }
    QToolButton* cpuButton() const { return cpu_; }
    QToolButton* memoryButton() const { return memory_; }

private:
    TirelDashboardState& state_;
    QToolButton* cpu_;
    QToolButton* memory_;
    TirelProcessRankings* rankings_;
};

} // namespace quarno
