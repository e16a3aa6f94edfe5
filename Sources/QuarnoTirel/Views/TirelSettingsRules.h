#pragma once

#include "QuarnoTirel/Shell/TirelModule.h"

#include <QString>
#include <QVariant>

namespace quarno::TirelSettingsRules {

// The overlay transparency as the slider reads and writes it: 0.12 when not a finite
// number, else within 0…0.4.
double transparency(const QVariant& stored);
double transparencyToStore(double value);
// The whole percentage beside the slider, halves rounded away from zero ("13%" for 0.125).
QString transparencyPercent(double value);

// The hidden-module list after turning one module on or off: known ids only, sorted by
// id, joined with ",".
QString hiddenAfterToggle(const QString& hidden, TirelModule module, bool shown);
// The module order after moving the module at `index` by `step` (−1 up, +1 down) in the
// ordered list; unchanged past either end.
QString orderAfterMove(const QString& order, int index, int step);

// The clock zones after turning one on or off: every copy removed, appended at the end
// when turned on. Unknown stored zones drop out.
QString zonesAfterToggle(const QString& zones, const QString& identifier, bool on);

} // namespace quarno::TirelSettingsRules
