/*
 * Animates one panel at a time: run() records the start and target and starts the timer, and each
 * tick places the panel by elapsed time until the target is reached. All entry points share the
 * same fields, so a new run replaces the old one.
 */
#include "QuarnoTirel/Shell/TirelOverlayMotion.h"

#include "QuarnoFoundation/Clock.h"
#include "QuarnoTirel/Shell/TirelOverlayGeometry.h"

#include <algorithm>

namespace quarno {

TirelOverlayMotion::TirelOverlayMotion(const Clock& clock, QObject* parent) : QObject(parent), clock_(clock) {
    timer_.setTimerType(Qt::PreciseTimer);
    // Integer division makes this 16 ms. Position comes from the clock, so late ticks drop frames
    // but do not lengthen the motion.
    timer_.setInterval(1000 / 60);
    connect(&timer_, &QTimer::timeout, this, &TirelOverlayMotion::step);
}

TirelOverlayMotion::~TirelOverlayMotion() = default;

double TirelOverlayMotion::eased(double p, bool entering) {
    p = std::clamp(p, 0.0, 1.0);
    // Halfway through, entering has covered 1 - 0.125 = 0.875 of the way, leaving 0.25 * 2 = 0.5.
    if (entering) return 1 - (1 - p) * (1 - p) * (1 - p);
    return p * p * (3 - 2 * p);
}

void TirelOverlayMotion::run(QWidget* panel, const QRect& targetFrame, double targetAlpha, double duration,
                             bool entering, std::function<void()> completion) {
    cancel();
    panel_ = panel;
    // Starting from the panel's present state lets a motion interrupted midway turn round without
    // a jump.
    startFrame_ = panel->geometry();
    startAlpha_ = panel->windowOpacity();
    targetFrame_ = targetFrame;
    targetAlpha_ = targetAlpha;
    started_ = clock_.monotonic();
    duration_ = duration;
    entering_ = entering;
    completion_ = std::move(completion);
    timer_.start();
}

void TirelOverlayMotion::step() {
    if (!panel_) {
        cancel();
        return;
    }
    // A duration of zero or less finishes on the first tick, not inside run().
    const double p = duration_ > 0 ? std::clamp((clock_.monotonic() - started_) / duration_, 0.0, 1.0) : 1.0;
    const double e = eased(p, entering_);
    panel_->setGeometry(TirelOverlayGeometry::interpolate(startFrame_, targetFrame_, e).toRect());
    panel_->setWindowOpacity(startAlpha_ + (targetAlpha_ - startAlpha_) * e);
    if (p >= 1) {
        // Kept before cancel() forgets it, so a slide-out still orders the panel out.
        auto completion = std::move(completion_);
        // Cancelling before the callback leaves this object idle, so the completion may call run()
        // again without its new motion being cancelled.
        cancel();
        if (completion) completion();
    }
}

void TirelOverlayMotion::cancel() {
    timer_.stop();
    panel_ = nullptr;
    completion_ = nullptr;
}

} // namespace quarno
