#pragma once

#include "QuarnoTirelCore/BatteryHealthSample.h"
#include "QuarnoTirelCore/ProcessNetworkCounter.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace quarno {

// The readings that take seconds (they run a helper tool), so the collector runs them in
// background tasks, never on its own executor. Each may be called from any thread, and
// the two readings may run at the same time.
class TirelHelperReadings {
public:
    // The readings of the machine this runs on.
    static std::shared_ptr<TirelHelperReadings> createDefault();

    virtual ~TirelHelperReadings() = default;

    // The battery's health; absent when there is nothing usable. `sampledAt` is left for
    // the caller to stamp.
    virtual std::optional<BatteryHealthSample> batteryHealth() = 0;

    // One reading of every process's cumulative traffic; absent when the reading failed.
    virtual std::optional<std::vector<ProcessNetworkCounter>> processTraffic() = 0;

    // The start stamp of a running process, as the platform's process records give it;
    // absent when the process is gone or cannot be read.
    virtual std::optional<std::uint64_t> processStart(std::int32_t pid) = 0;
};

} // namespace quarno
