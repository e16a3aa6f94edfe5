#include "QuarnoTirel/Views/TirelSections.h"

#include "QuarnoTirel/Views/TirelSectionFallback.h"

namespace quarno::TirelSections {

QWidget* cpu(TirelDashboardState&) { return new TirelSectionFallback(TirelModule::cpu); }
QWidget* memory(TirelDashboardState&) { return new TirelSectionFallback(TirelModule::memory); }
QWidget* network(TirelDashboardState&) { return new TirelSectionFallback(TirelModule::network); }
QWidget* disk(TirelDashboardState&) { return new TirelSectionFallback(TirelModule::disk); }
QWidget* processes(TirelDashboardState&) { return new TirelSectionFallback(TirelModule::processes); }
QWidget* battery(TirelDashboardState&) { return new TirelSectionFallback(TirelModule::battery); }
QWidget* gpu(TirelDashboardState&) { return new TirelSectionFallback(TirelModule::gpu); }
QWidget* clocks(TirelDashboardState&) { return new TirelSectionFallback(TirelModule::clocks); }
QWidget* quarno(TirelDashboardState&) { return new TirelSectionFallback(TirelModule::quarno); }

} // namespace quarno::TirelSections
