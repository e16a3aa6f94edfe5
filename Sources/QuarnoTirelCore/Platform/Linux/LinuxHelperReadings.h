#pragma once

#include "QuarnoTirelCore/Platform/Linux/SocketDiagnostics.h"
#include "QuarnoTirelCore/Platform/Linux/SocketOwnerTable.h"
#include "QuarnoTirelCore/Platform/Linux/SocketTrafficLedger.h"
#include "QuarnoTirelCore/Platform/TirelHelperReadings.h"

#include <map>
#include <mutex>
#include <string>

namespace quarno {

// Battery health from sysfs, per-process TCP traffic from the kernel's socket diagnostics,
// and process start stamps from /proc. The traffic reading keeps its socket ledger and
// owner table between calls (one call at a time); the others keep no state, so any of
// them may run on any thread at the same time.
class LinuxHelperReadings final : public TirelHelperReadings {
public:
    explicit LinuxHelperReadings(std::string procRoot = "/proc", std::string sysRoot = "/sys");

    std::optional<BatteryHealthSample> batteryHealth() override;
    // Each process's bytes over TCP since this reader first saw its sockets: counters that
    // only grow while the process runs, whatever its connections do.
    std::optional<std::vector<ProcessNetworkCounter>> processTraffic() override;
    std::optional<std::uint64_t> processStart(std::int32_t pid) override;

private:
    struct Named {
        std::uint64_t start = 0;
        std::string name;
    };
    std::optional<Named> describe(std::int32_t pid);

    std::string procRoot_;
    std::string sysRoot_;

    std::mutex trafficMutex_;
    SocketDiagnostics diagnostics_;
    SocketOwnerTable owners_;
    SocketTrafficLedger ledger_;
    std::map<std::int32_t, Named> names_;
};

} // namespace quarno
