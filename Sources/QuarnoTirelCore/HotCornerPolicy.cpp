/*
 * Decides whether the requested modifier can share a corner with the desktop's own action. The
 * checks run from unreadable or unknown settings to an actual overlap, and the first match
 * supplies the message. Anything that cannot be interpreted counts as a conflict.
 */
#include "QuarnoTirelCore/HotCornerPolicy.h"

#include "QuarnoFoundation/TranslatableText.h"
#include "QuarnoTirelCore/TirelCornerModifier.h"

namespace quarno::HotCornerPolicy {

namespace {
// Actions 2-6 and 10-14: the ones with a known meaning.
constexpr std::uint64_t recognisedActions = 0x7C7C;
} // namespace

std::optional<std::string> conflict(std::optional<std::int64_t> action, std::optional<std::uint64_t> nativeModifiers,
                                    std::uint64_t requested) {
    if (!action || *action < 0)
        return QUARNO_TRANSLATABLE("HotCornerPolicy",
                                   "Could not verify desktop hot corner settings. Activation is paused.");
    // These two actions never conflict, so the modifiers are not even examined.
    if (*action == 0 || *action == 1) return std::nullopt;
    // The range test comes first and keeps the shift within 64 bits. Action 5 finds its bit set;
    // action 7 does not and is rejected.
    if (*action > 14 || ((recognisedActions >> *action) & 1U) == 0)
        return QUARNO_TRANSLATABLE("HotCornerPolicy",
                                   "This desktop corner action is not recognized. Activation is paused.");
    if (!nativeModifiers)
        return QUARNO_TRANSLATABLE("HotCornerPolicy",
                                   "Could not verify this desktop action's modifier. Activation is paused.");
    if ((*nativeModifiers & ~tirelCornerRelevantMask) != 0)
        return QUARNO_TRANSLATABLE("HotCornerPolicy", "This desktop modifier is not recognized. Activation is paused.");
    if (*nativeModifiers == 0)
        return QUARNO_TRANSLATABLE(
            "HotCornerPolicy",
            "This corner has a desktop action without a modifier. Remove it or assign a modifier in your "
            "desktop's screen-edge settings first; adding a Tirel modifier alone cannot avoid the conflict.");
    // A conflict exists when the request contains every native flag: native A conflicts with
    // requested A+B, but native A+B does not conflict with requested A. Zero would match any
    // request, hence its earlier check.
    if ((*nativeModifiers & requested) == *nativeModifiers)
        return QUARNO_TRANSLATABLE(
            "HotCornerPolicy",
            "This modifier also activates the desktop action. Choose a different modifier or change the "
            "desktop corner.");
    return std::nullopt;
}

} // namespace quarno::HotCornerPolicy
