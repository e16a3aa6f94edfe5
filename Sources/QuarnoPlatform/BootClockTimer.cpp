/*
 * Waits on a timer descriptor watched by the event loop, or on a QTimer when no descriptor could
 * be created; both paths end in fired, which runs the stored callback once.
 */
#include "QuarnoPlatform/BootClockTimer.h"

#include <QSocketNotifier>
#include <QTimer>

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>

namespace quarno {

BootClockTimer::BootClockTimer(QObject* parent) : QObject(parent) {
    fallback_.setSingleShot(true);
    connect(&fallback_, &QTimer::timeout, this, &BootClockTimer::fired);
    descriptor_ = timerfd_create(CLOCK_BOOTTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (descriptor_ >= 0) {
        notifier_ = std::make_unique<QSocketNotifier>(descriptor_, QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, &BootClockTimer::fired);
    }
}

BootClockTimer::~BootClockTimer() {
    // The notifier goes first so that it never watches a closed descriptor.
    notifier_.reset();
    if (descriptor_ >= 0) ::close(descriptor_);
}

void BootClockTimer::start(double seconds, std::function<void()> done) {
    cancel();
    done_ = std::move(done);
    // The negated comparison also catches NaN; infinity becomes zero too.
    if (!(seconds > 0) || !std::isfinite(seconds)) seconds = 0;
    if (descriptor_ < 0) {
        // Without a timer descriptor, fall back to Qt's clock rather than never waking.
        fallback_.start(static_cast<int>(std::min(seconds, 86400.0) * 1000));
        return;
    }
    itimerspec spec{};
    const double whole = std::floor(seconds);
    spec.it_value.tv_sec = static_cast<time_t>(whole);
    spec.it_value.tv_nsec = static_cast<long>((seconds - whole) * 1e9);
    // An all-zero value would disarm the timer, so a zero wait becomes one nanosecond. A wait of
    // 2.5 gives 2 s and 500000000 ns.
    if (spec.it_value.tv_sec == 0 && spec.it_value.tv_nsec == 0) spec.it_value.tv_nsec = 1;
    timerfd_settime(descriptor_, 0, &spec, nullptr);
}

void BootClockTimer::cancel() {
    done_ = nullptr;
    fallback_.stop();
    if (descriptor_ >= 0) {
        itimerspec off{};
        timerfd_settime(descriptor_, 0, &off, nullptr);
        std::uint64_t expirations = 0;
        [[maybe_unused]] auto drained = ::read(descriptor_, &expirations, sizeof expirations);
    }
}

void BootClockTimer::fired() {
    if (descriptor_ >= 0) {
        std::uint64_t expirations = 0;
        // Reading clears the descriptor's readiness; when nothing has expired, it fails at once
        // and the callback stays.
        if (::read(descriptor_, &expirations, sizeof expirations) != sizeof expirations) return;
    }
    // Moved out before the call, so the callback may itself call start without its new wait being
    // cleared.
    auto done = std::move(done_);
    done_ = nullptr;
    if (done) done();
}

} // namespace quarno
