#pragma once

#include "QuarnoUI/DynamicColor.h"

class QWidget;

namespace quarno {

// The family's focus treatment: the control draws no focus ring (it still takes keyboard
// focus). The colour, corner radius and focus flag are accepted for a later focus style
// and not used. Returns the control.
QWidget* quarnoControlFocus(QWidget* control, const DynamicColor& color, double cornerRadius);
QWidget* quarnoControlFocus(QWidget* control, bool isFocused, const DynamicColor& color, double cornerRadius);

// Whether the control has the treatment.
bool hasQuarnoControlFocus(const QWidget* control);

} // namespace quarno
