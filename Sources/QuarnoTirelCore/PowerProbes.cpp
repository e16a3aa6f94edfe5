/*
 * Reduces the platform's typed but unchecked power, GPU and battery-cycle records to samples. Each
 * entry point takes one platform reading per call and keeps no state, so calls can come in any
 * order. Numbers pass through registryNumber first, and a number that fails its check is dropped
 * without failing the other fields.
 */
#include "QuarnoTirelCore/PowerProbes.h"

#include "QuarnoFoundation/NumericCast.h"
#include "QuarnoTirelCore/RegistryMetric.h"

#include <algorithm>
#include <cmath>

namespace quarno::PowerProbes {
namespace {

// Only whole numbers pass: 90.0 gives 90, while 90.5 is absent, and so is NaN because it never
// equals itself.
std::optional<int> minutes(const std::optional<PropertyValue>& value) {
    const auto number = registryNumber(value);
    if (!number || std::trunc(*number) != *number) return std::nullopt;
    return checkedInt(*number);
}

} // namespace

std::optional<double> registryNumber(const std::optional<PropertyValue>& value) { return numberValue(value); }

PowerSnapshot powerSnapshot(TirelPlatform& platform) {
    PowerSnapshot result;
    const auto sources = platform.powerSources();
    if (!sources) return result;
    if (sources->providingType) result.source = *sources->providingType;
    for (const auto& source : sources->sources) {
        const auto* type = stringValue(source.type);
        // An empty optional is not equal to false, so only a readable Boolean false rejects the
        // battery here.
        if (!type || *type != "InternalBattery" || booleanValue(source.isPresent) == false) continue;
        const auto* state = stringValue(source.powerSourceState);
        result.battery = BatterySample(registryNumber(source.currentCapacity), registryNumber(source.maxCapacity),
                                       booleanValue(source.isCharging), booleanValue(source.isCharged),
                                       state && *state == "Battery Power", minutes(source.timeToEmpty),
                                       minutes(source.timeToFullCharge));
        break;
    }
    return result;
}

std::vector<GPUSample> gpuSamples(TirelPlatform& platform) {
    std::vector<GPUSample> result;
    for (const auto& gpu : platform.gpus()) {
        if (!gpu.id) continue;
        result.push_back(
            {*gpu.id, gpu.name.value_or("GPU"), RegistryMetric::percentage(registryNumber(gpu.utilization))});
    }
    // Stable, so devices sharing an id keep the platform's order.
    std::stable_sort(result.begin(), result.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return result;
}

std::optional<std::int64_t> batteryCycles(TirelPlatform& platform) {
    const auto reports = platform.batteryCycleReports();
    if (!reports) return std::nullopt;
    // A missing or rejected count does not end the search; the next battery is tried.
    for (const auto& report : *reports)
        if (const auto count = RegistryMetric::cycleCount(registryNumber(report.cycleCount))) return count;
    return std::nullopt;
}

} // namespace quarno::PowerProbes
