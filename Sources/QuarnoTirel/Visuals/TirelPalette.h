#pragma once

#include "QuarnoTirel/Shell/TirelModule.h"
#include "QuarnoUI/DynamicColor.h"

#include <cstdint>

namespace quarno::TirelPalette {

// The app's ten named colours; each resolves to its light or dark value where it is drawn.
const DynamicColor& canvas();
const DynamicColor& surface();
const DynamicColor& raised();
const DynamicColor& cpu();
const DynamicColor& system();
const DynamicColor& memory();
const DynamicColor& network();
const DynamicColor& disk();
const DynamicColor& rose();
const DynamicColor& teal();
// The window background: the same colour as `canvas`, for plain window palettes.
const DynamicColor& canvasColor();

// A module's accent: battery and the family apps share the CPU green, processes use the
// system colour, clocks teal, the GPU rose; the others have their own.
const DynamicColor& color(TirelModule module);

// Text and line inks: black or white at 0.85 (primary) and 0.5 / 0.55 (secondary).
const DynamicColor& primary();
const DynamicColor& secondary();

// The colour with its alpha multiplied by `opacity`.
QColor withOpacity(QColor color, double opacity);

// 0xRRGGBB as an opaque sRGB colour.
QColor rgb(std::uint32_t value);

} // namespace quarno::TirelPalette
