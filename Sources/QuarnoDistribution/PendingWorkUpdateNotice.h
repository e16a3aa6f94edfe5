#pragma once

#include "QuarnoDistribution/PendingUpdateBanner.h"

namespace quarno {

// Shown while an installation is held and a pending-work action is configured.
class PendingWorkUpdateNotice : public PendingUpdateBanner {
    Q_OBJECT
public:
    explicit PendingWorkUpdateNotice(AppUpdates& updates, QWidget* parent = nullptr);
};

} // namespace quarno
