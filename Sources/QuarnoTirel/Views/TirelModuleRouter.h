#pragma once

#include "QuarnoTirel/Shell/TirelModule.h"

#include <QWidget>

namespace quarno {

class TirelDashboardState;

namespace TirelModuleRouter {

// The new section widget of a module's details, from that module's factory.
QWidget* section(TirelModule module, TirelDashboardState& state);

// The seven metric sections take a 13-point default font; clocks and the family apps
// lay out their own.
bool usesSectionFont(TirelModule module);

} // namespace TirelModuleRouter

} // namespace quarno
