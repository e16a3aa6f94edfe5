#pragma once

#include "QuarnoTirel/Shell/TirelModule.h"
#include "QuarnoUI/DynamicColor.h"

namespace quarno {

// A module's accent: battery and the family apps share the CPU green, processes use the
// system colour, clocks teal and the GPU rose.
const DynamicColor& tirelModuleColor(TirelModule module);

} // namespace quarno
