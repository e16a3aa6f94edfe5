/*
 * Supplies the pending-update banner with a title, present while sessions can be closed for the
 * update, and the action that closes them. Both callbacks capture `updates` by reference, so it
 * must outlive the banner.
 */
#include "QuarnoDistribution/PendingTerminalUpdateNotice.h"

#include "QuarnoDistribution/AppUpdates.h"

namespace quarno {

PendingTerminalUpdateNotice::PendingTerminalUpdateNotice(AppUpdates& updates, QWidget* parent)
    : PendingUpdateBanner(
          updates,
          [&updates] {
              return updates.canCloseSessionsForUpdate() ? std::optional(AppUpdates::closeSessionsTitle())
                                                         : std::nullopt;
          },
          [&updates] { updates.closeSessionsAndInstallUpdate(); }, QMargins(16, 10, 16, 10), parent) {}

} // namespace quarno
