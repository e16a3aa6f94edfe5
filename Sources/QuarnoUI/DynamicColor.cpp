/*
 * Picks the light or dark value by reducing a widget to its palette and a palette to its scheme.
 */
#include "QuarnoUI/DynamicColor.h"

#include "QuarnoPlatform/Appearance.h"

#include <QWidget>

namespace quarno {

QColor DynamicColor::resolved(const QPalette& palette) const { return resolved(Appearance::schemeOf(palette)); }

QColor DynamicColor::resolved(const QWidget& widget) const { return resolved(widget.palette()); }

} // namespace quarno
