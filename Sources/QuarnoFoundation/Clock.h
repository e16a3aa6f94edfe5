#pragma once

#include <chrono>

namespace quarno {

// The clocks the system reads, behind one interface so tests can script time.
class Clock {
public:
    virtual ~Clock() = default;

    // Seconds since boot, counting suspend (CLOCK_BOOTTIME): the sampler's clock.
    virtual double uptime() const = 0;
    // Seconds on a clock that stops during suspend (CLOCK_MONOTONIC): animation and polling timers.
    virtual double monotonic() const = 0;
    // The wall clock.
    virtual std::chrono::system_clock::time_point now() const = 0;

    // The real clocks of this machine.
    static const Clock& system();
};

} // namespace quarno
