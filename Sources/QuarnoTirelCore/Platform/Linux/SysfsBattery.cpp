/*
 * Small attribute readers turn sysfs text into optionals, and the three lookups are built on them.
 * The folder path that find returns is what health and cycleCount expect as their argument. No
 * state is kept here, so a battery that is removed shows up as absent values on the next call.
 */
#include "QuarnoTirelCore/Platform/Linux/SysfsBattery.h"

#include "QuarnoTirelCore/Platform/Linux/KernelFiles.h"
#include "QuarnoTirelCore/TextFields.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include <fcntl.h>

namespace quarno::SysfsBattery {

namespace {

std::optional<std::string> attribute(const std::string& folder, const char* name) {
    auto text = KernelFiles::read(AT_FDCWD, folder + "/" + name, 4096);
    if (!text) return std::nullopt;
    return std::string(TextFields::trimmed(*text));
}

std::optional<std::uint64_t> number(const std::string& folder, const char* name) {
    auto text = attribute(folder, name);
    return text ? TextFields::unsignedDecimal(*text) : std::nullopt;
}

// Both readings must parse and the design value must not be zero, which would divide by zero. For
// example 45000000 of 50000000 gives 90, while 51000000 of 50000000 gives 102 and is capped to
// 100.
std::optional<double> capacity(const std::string& battery, const char* full, const char* design) {
    const auto now = number(battery, full), designed = number(battery, design);
    if (!now || !designed || *designed == 0) return std::nullopt;
    return std::min(static_cast<double>(*now) / static_cast<double>(*designed) * 100.0, 100.0);
}

} // namespace

std::optional<std::string> find(const std::string& sysRoot) {
    std::vector<std::string> names;
    // With an error code, a folder that cannot be opened leaves the list empty instead of
    // throwing, and the result is nullopt.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(sysRoot + "/class/power_supply", error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    for (const auto& name : names) {
        const std::string folder = sysRoot + "/class/power_supply/" + name;
        // A missing "type" differs from "Battery" and rules the entry out; a missing "scope"
        // differs from "Device" and keeps it.
        if (attribute(folder, "type") != "Battery" || attribute(folder, "scope") == "Device") continue;
        if (auto present = attribute(folder, "present"); present && *present == "0") continue;
        return folder;
    }
    return std::nullopt;
}

std::optional<BatteryHealthSample> health(const std::string& battery, std::chrono::system_clock::time_point date) {
    BatteryHealthSample sample;
    sample.maximumCapacity = capacity(battery, "energy_full", "energy_full_design");
    if (!sample.maximumCapacity) sample.maximumCapacity = capacity(battery, "charge_full", "charge_full_design");
    // An empty text or one over 80 bytes is dropped without losing the capacity.
    if (auto condition = attribute(battery, "health"); condition && !condition->empty() && condition->size() <= 80)
        sample.condition = std::move(condition);
    if (!sample.maximumCapacity && !sample.condition) return std::nullopt;
    sample.sampledAt = date;
    return sample;
}

std::optional<std::int64_t> cycleCount(const std::string& battery) {
    auto text = attribute(battery, "cycle_count");
    auto value = text ? TextFields::signedDecimal(*text) : std::nullopt;
    if (!value || *value < 0) return std::nullopt;
    return value;
}

} // namespace quarno::SysfsBattery
