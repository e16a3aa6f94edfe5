#pragma once

#include <QWidget>

namespace quarno {

class TirelDashboardState;

// One factory per module for the section its detail pane shows. Each returns a new
// widget without a parent; the pane owns it from then on and deletes it when it closes.
namespace TirelSections {

QWidget* cpu(TirelDashboardState& state);
QWidget* memory(TirelDashboardState& state);
QWidget* network(TirelDashboardState& state);
QWidget* disk(TirelDashboardState& state);
QWidget* processes(TirelDashboardState& state);
QWidget* battery(TirelDashboardState& state);
QWidget* gpu(TirelDashboardState& state);
QWidget* clocks(TirelDashboardState& state);
QWidget* quarno(TirelDashboardState& state);

} // namespace TirelSections

} // namespace quarno
