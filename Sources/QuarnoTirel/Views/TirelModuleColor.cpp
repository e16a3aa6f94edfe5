/*
 * Picks the palette colour of a module and returns a reference to it, so several modules can share
 * one accent.
 */
#include "QuarnoTirel/Views/TirelModuleColor.h"

#include "QuarnoTirel/Visuals/TirelPalette.h"

namespace quarno {

const DynamicColor& tirelModuleColor(TirelModule module) {
    switch (module) {
    case TirelModule::cpu:
    case TirelModule::battery:
    case TirelModule::quarno: return TirelPalette::cpu();
    case TirelModule::memory: return TirelPalette::memory();
    case TirelModule::network: return TirelPalette::network();
    case TirelModule::disk: return TirelPalette::disk();
    case TirelModule::processes: return TirelPalette::system();
    case TirelModule::clocks: return TirelPalette::teal();
    case TirelModule::gpu: return TirelPalette::rose();
    }
    // Reached by a value that no case names. With no default, the compiler can warn when a new
    // module is missing above.
    return TirelPalette::cpu();
}

} // namespace quarno
