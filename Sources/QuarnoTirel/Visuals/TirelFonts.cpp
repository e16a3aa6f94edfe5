/*
 * Builds fonts of a given pixel size from the application's font or the platform's fixed-pitch
 * font, keeping their other traits.
 */
#include "QuarnoTirel/Visuals/TirelFonts.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace quarno::TirelFonts {

QFont system(int pixels, QFont::Weight weight) {
    QFont font = QGuiApplication::font();
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

QFont monospaced(int pixels) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(pixels);
    return font;
}

} // namespace quarno::TirelFonts
