/*
 * Emits a signal only when a known session's active flag flips. The first state after an unknown
 * one is stored silently, while an active session becoming unknown counts as resigned.
 */
#include "QuarnoPlatform/SystemEvents.h"

namespace quarno {

void SystemEvents::updateSession(std::optional<Session> session) {
    const bool wasActive = session_ && session_->active;
    const bool isActive = session && session->active;
    const bool known = session_.has_value();
    session_ = session;
    if (known && wasActive && !isActive) emit sessionResigned();
    if (known && !wasActive && isActive) emit sessionBecameActive();
}

} // namespace quarno
