#pragma once

#include "QuarnoDistribution/UpdateSignals.h"

namespace quarno {

class QuarnoSignals;

// The update controller's reports, sent through the usage-statistics front end (which
// drops them while statistics are off or unconfigured).
class QuarnoUpdateSignals : public UpdateSignals {
public:
    explicit QuarnoUpdateSignals(QuarnoSignals& front) : front_(front) {}

    void track(Event event) override;
    void recordUpdateInstallation(const QString& version) override;
    void clearUpdateInstallation() override;

private:
    QuarnoSignals& front_;
};

} // namespace quarno
