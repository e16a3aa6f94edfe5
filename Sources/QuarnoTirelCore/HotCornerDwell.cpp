/*
 * Measures the dwell only through successive updates: eligible entry at 10.0 with delay 0.5 fires
 * on the first update from 10.5.
 */
#include "QuarnoTirelCore/HotCornerDwell.h"

namespace quarno {

bool HotCornerDwell::update(bool inside, bool eligible, double now, double delay) {
    if (!inside) {
        reset();
        return false;
    }
    if (!eligible) {
        enteredAt.reset();
        return false;
    }
    if (latched) return false;
    // The first eligible update only starts the wait, even with zero delay.
    if (!enteredAt) {
        enteredAt = now;
        return false;
    }
    if (now - *enteredAt >= delay) {
        latched = true;
        return true;
    }
    return false;
}

void HotCornerDwell::reset() {
    enteredAt.reset();
    latched = false;
}

} // namespace quarno
