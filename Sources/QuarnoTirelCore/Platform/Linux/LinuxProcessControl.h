#pragma once

#include "QuarnoTirelCore/Platform/ProcessControl.h"

#include <cstdint>
#include <map>
#include <string>

namespace quarno {

// Processes through /proc and pidfds. A process is read through its own /proc/<pid>
// folder, whose files fail once that process ends, so every fact comes from the one
// process whose start stamp was checked. A handle holds a pidfd, opened before the check;
// on kernels without pidfds (or with `usePidfd` false) the start stamp is checked again
// right before kill(), which leaves only the moment between the two calls.
class LinuxProcessControl final : public ProcessControl {
public:
    explicit LinuxProcessControl(bool usePidfd = true);

    std::int32_t ownPid() const override { return ownPid_; }
    std::uint32_t ownUid() const override { return ownUid_; }
    std::optional<ProcessDescription> describe(ProcessIdentity process) override;
    std::unique_ptr<ProcessHandle> open(ProcessIdentity process) override;

private:
    std::string userName(std::uint32_t uid);

    bool usePidfd_;
    std::int32_t ownPid_;
    std::uint32_t ownUid_;
    std::map<std::uint32_t, std::string> userNames_;
};

} // namespace quarno
