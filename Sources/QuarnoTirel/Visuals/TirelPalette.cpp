/*
 * Holds the colours and inks that the visuals draw with, each a light and dark pair resolved
 * against a widget at the time of drawing. The accessors return references to statics that last as
 * long as the program, so callers may keep them. The accent for a module is picked from the same
 * set, and withOpacity thins a colour once it is resolved.
 */
#include "QuarnoTirel/Visuals/TirelPalette.h"

namespace quarno::TirelPalette {

// 0x66E2A0 gives 102, 226 and 160; bits above the lowest 24 are ignored.
QColor rgb(std::uint32_t value) {
    return QColor::fromRgb(static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                           static_cast<int>(value & 0xFF));
}

// Multiplies rather than replaces: an ink with alpha 0.85 at opacity 0.08 ends near 0.07.
QColor withOpacity(QColor color, double opacity) {
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

namespace {

// Takes the dark value first, while DynamicColor takes the light one first, so the two are swapped
// here.
DynamicColor pair(std::uint32_t dark, std::uint32_t light) { return DynamicColor(rgb(light), rgb(dark)); }

} // namespace

// Function-local statics: made once, on first use, safe when two threads ask first.
const DynamicColor& canvas() {
    static const DynamicColor color = pair(0x080F0D, 0xF3F7F4);
    return color;
}
const DynamicColor& surface() {
    static const DynamicColor color = pair(0x121E19, 0xFFFFFF);
    return color;
}
const DynamicColor& raised() {
    static const DynamicColor color = pair(0x20332A, 0xE4EEE7);
    return color;
}
const DynamicColor& cpu() {
    static const DynamicColor color = pair(0x66E2A0, 0x22633C);
    return color;
}
const DynamicColor& system() {
    static const DynamicColor color = pair(0xFFAA8C, 0xA34026);
    return color;
}
const DynamicColor& memory() {
    static const DynamicColor color = pair(0x79B8FF, 0x275DA8);
    return color;
}
const DynamicColor& network() {
    static const DynamicColor color = pair(0xB4A0FF, 0x6940A5);
    return color;
}
const DynamicColor& disk() {
    static const DynamicColor color = pair(0xFFC470, 0x995006);
    return color;
}
const DynamicColor& rose() {
    static const DynamicColor color = pair(0xEE8EBC, 0xA0405C);
    return color;
}
const DynamicColor& teal() {
    static const DynamicColor color = pair(0x50D7D2, 0x00767D);
    return color;
}
const DynamicColor& canvasColor() { return canvas(); }

// The switch has no default, so a compiler can warn when a new module is not listed.
const DynamicColor& color(TirelModule module) {
    switch (module) {
    case TirelModule::cpu:
        return cpu();
    case TirelModule::memory:
        return memory();
    case TirelModule::network:
        return network();
    case TirelModule::disk:
        return disk();
    case TirelModule::processes:
        return system();
    case TirelModule::battery:
        return cpu();
    case TirelModule::clocks:
        return teal();
    case TirelModule::gpu:
        return rose();
    case TirelModule::quarno:
        return cpu();
    }
    // For a value that matches no enumerator.
    return cpu();
}

const DynamicColor& primary() {
    // Built directly because rgb makes opaque colours: 217 of 255 is about 0.85.
    static const DynamicColor color(QColor(0, 0, 0, 217), QColor(255, 255, 255, 217));
    return color;
}
const DynamicColor& secondary() {
    // The alphas differ by theme: 128 of 255 is about 0.5 for black, 140 about 0.55 for white.
    static const DynamicColor color(QColor(0, 0, 0, 128), QColor(255, 255, 255, 140));
    return color;
}

} // namespace quarno::TirelPalette
