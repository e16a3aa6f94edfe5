#pragma once

#include "QuarnoTirelCore/Platform/TirelHelperReadings.h"

#include <string>

namespace quarno {

// Battery health from sysfs, per-process TCP traffic from `ss`, and process start stamps
// from /proc. Keeps no state, so the readings may run on any thread at the same time.
class LinuxHelperReadings final : public TirelHelperReadings {
public:
    explicit LinuxHelperReadings(std::string procRoot = "/proc", std::string sysRoot = "/sys");

    std::optional<BatteryHealthSample> batteryHealth() override;
    // Only rows whose name is the process's current name: `ss` prints names unescaped.
    std::optional<std::vector<ProcessNetworkCounter>> processTraffic() override;
    std::optional<std::uint64_t> processStart(std::int32_t pid) override;

private:
    std::string procRoot_;
    std::string sysRoot_;
};

} // namespace quarno
