/*
 * Creates the detail view of each module behind a plain QWidget pointer, so callers need not
 * include the section classes. Each call makes a new widget without a parent, which the caller has
 * to place in a parent or delete.
 */
#include "QuarnoTirel/Views/TirelSections.h"

#include "QuarnoTirel/Sections/QuarnoIntegrationView.h"
#include "QuarnoTirel/Sections/TirelBatterySection.h"
#include "QuarnoTirel/Sections/TirelCPUSection.h"
#include "QuarnoTirel/Sections/TirelClocksSection.h"
#include "QuarnoTirel/Sections/TirelDiskSection.h"
#include "QuarnoTirel/Sections/TirelGPUSection.h"
#include "QuarnoTirel/Sections/TirelMemorySection.h"
#include "QuarnoTirel/Sections/TirelNetworkSection.h"
#include "QuarnoTirel/Sections/TirelProcessSection.h"

namespace quarno::TirelSections {

QWidget* cpu(TirelDashboardState& state) { return new TirelCPUSection(state); }
QWidget* memory(TirelDashboardState& state) { return new TirelMemorySection(state); }
QWidget* network(TirelDashboardState& state) { return new TirelNetworkSection(state); }
QWidget* disk(TirelDashboardState& state) { return new TirelDiskSection(state); }
QWidget* processes(TirelDashboardState& state) { return new TirelProcessSection(state); }
QWidget* battery(TirelDashboardState& state) { return new TirelBatterySection(state); }
QWidget* gpu(TirelDashboardState& state) { return new TirelGPUSection(state); }
QWidget* clocks(TirelDashboardState& state) { return new TirelClocksSection(state); }
// Takes the state only to share the signature of the other functions, so that all of them fit one
// function type; the view is built without it.
QWidget* quarno(TirelDashboardState&) { return new QuarnoIntegrationView; }

} // namespace quarno::TirelSections
