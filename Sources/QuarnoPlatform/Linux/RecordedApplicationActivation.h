#pragma once

#include "QuarnoPlatform/ApplicationActivation.h"

namespace quarno {

// Keeps the policy it is given and changes nothing on screen: top-level windows already
// appear in the desktop's task list by themselves.
class RecordedApplicationActivation : public ApplicationActivation {
    Q_OBJECT
public:
    using ApplicationActivation::ApplicationActivation;

    Policy policy() const override { return policy_; }
    void setPolicy(Policy policy) override { policy_ = policy; }
    bool isHidden() const override { return false; }

private:
    Policy policy_ = Policy::regular;
};

} // namespace quarno
