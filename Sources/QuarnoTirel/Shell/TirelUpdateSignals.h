#pragma once

#include "QuarnoDistribution/UpdateSignals.h"

namespace quarno {

class QuarnoSignals;

// Hands the update controller's events and install marker to usage statistics.
class TirelUpdateSignals final : public UpdateSignals {
public:
    explicit TirelUpdateSignals(QuarnoSignals& usage) : usage_(usage) {}
    void track(Event event) override;
    void recordUpdateInstallation(const QString& version) override;
    void clearUpdateInstallation() override;

private:
    QuarnoSignals& usage_;
};

} // namespace quarno
