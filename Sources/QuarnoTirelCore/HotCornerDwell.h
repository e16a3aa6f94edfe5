#pragma once

#include <optional>

namespace quarno {

// The latch behind corner activation: it fires once per stay in the corner, after the
// pointer has rested there with the modifier held for the delay.
struct HotCornerDwell {
    std::optional<double> enteredAt;
    bool latched = false;

    // `now` and `delay` in seconds; true exactly when the activation fires. Releasing the
    // modifier restarts the wait but does not re-arm; only leaving the corner does.
    bool update(bool inside, bool eligible, double now, double delay);
    void reset();
};

} // namespace quarno
