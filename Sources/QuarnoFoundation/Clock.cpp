#include "QuarnoFoundation/Clock.h"

#include <ctime>

namespace quarno {

namespace {

double readClock(clockid_t id) {
    timespec ts{};
    clock_gettime(id, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

class SystemClock final : public Clock {
public:
    double uptime() const override { return readClock(CLOCK_BOOTTIME); }
    double monotonic() const override { return readClock(CLOCK_MONOTONIC); }
    std::chrono::system_clock::time_point now() const override { return std::chrono::system_clock::now(); }
};

} // namespace

const Clock& Clock::system() {
    // Never destroyed: detached walks and background tasks may read it during exit.
    static const SystemClock* clock = new SystemClock;
    return *clock;
}

} // namespace quarno
