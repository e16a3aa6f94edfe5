/*
 * Judges from one reading whether a written mute change has held. It keeps no state between calls,
 * so the caller repeats it with fresh readings until the result is no longer pending. A switched
 * or unreadable device fails at once, even within the settling time.
 */
#include "QuarnoUI/MicrophoneMuteVerification.h"

#include <QCoreApplication>

namespace quarno {

namespace {
// Reports of a reversal before this are too early to trust; a state that holds this long counts.
constexpr double settleSeconds = 0.3;
constexpr double confirmSeconds = 1.5;
} // namespace

MicrophoneMuteVerification::Result MicrophoneMuteVerification::evaluate(std::optional<std::uint32_t> currentDevice,
                                                                        std::optional<bool> muted, double now) const {
    if (!currentDevice || *currentDevice != device)
        return Result::failed(QCoreApplication::translate("MicrophoneMuteVerification",
                                                          "Default microphone changed. Check its mute state."));
    if (!muted)
        return Result::failed(QCoreApplication::translate(
            "MicrophoneMuteVerification", "Could not verify microphone mute. Use your call app’s mute control."));
    const double elapsed = now - startedAt;
    if (elapsed < settleSeconds) return Result::pending();
    // With mute requested, an unmuted reading is pending at 0.2 s but failed at 0.4 s; a muted one
    // is pending at 0.4 s and confirmed at 1.6 s.
    if (*muted == requested) return elapsed >= confirmSeconds ? Result::confirmed() : Result::pending();
    return Result::failed(QCoreApplication::translate(
        "MicrophoneMuteVerification",
        "The microphone did not keep the requested mute state. Use your call app’s mute control."));
}

} // namespace quarno
