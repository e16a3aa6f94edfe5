#pragma once

#include "QuarnoDistribution/PendingUpdateBanner.h"

namespace quarno {

// Shown while an installation is held and a session-closure confirmation is configured.
class PendingTerminalUpdateNotice : public PendingUpdateBanner {
    Q_OBJECT
public:
    explicit PendingTerminalUpdateNotice(AppUpdates& updates, QWidget* parent = nullptr);
};

} // namespace quarno
