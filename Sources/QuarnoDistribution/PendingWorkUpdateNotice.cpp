/*
 * Ties the banner to the pending-work title and action of AppUpdates; both lambdas keep a
 * reference, so updates must outlive the notice.
 */
#include "QuarnoDistribution/PendingWorkUpdateNotice.h"

#include "QuarnoDistribution/AppUpdates.h"

namespace quarno {

PendingWorkUpdateNotice::PendingWorkUpdateNotice(AppUpdates& updates, QWidget* parent)
    : PendingUpdateBanner(
          updates, [&updates] { return updates.pendingWorkActionTitle(); },
          [&updates] { updates.resolvePendingWork(); }, QMargins(12, 12, 12, 12), parent) {}

} // namespace quarno
