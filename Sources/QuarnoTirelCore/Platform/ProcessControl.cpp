#include "QuarnoTirelCore/Platform/ProcessControl.h"

namespace quarno {

ProcessRefusal ProcessControl::refusal(ProcessIdentity process,
                                       const std::optional<ProcessDescription>& description) const {
    if (!description) return ProcessRefusal::ended;
    if (process.pid == ownPid()) return ProcessRefusal::self;
    // Never another user's, even when running as root: the app ends only what its user started.
    if (description->uid != ownUid()) return ProcessRefusal::otherUser;
    return ProcessRefusal::none;
}

} // namespace quarno
