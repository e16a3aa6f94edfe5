#include "QuarnoTirelCore/Platform/Linux/PowerSupplyReader.h"

#include "QuarnoTirelCore/Platform/Linux/KernelFiles.h"
#include "QuarnoTirelCore/Platform/Linux/TextScan.h"

#include <fcntl.h>
#include <unistd.h>

namespace quarno::PowerSupplyReader {
namespace {

struct Supply {
    std::string type, scope, status;
    std::optional<std::string> present, online;
    int folder = -1;
};

std::optional<std::string> attribute(int folder, const char* name) { return KernelFiles::attribute(folder, name); }

// A whole number attribute: non-negative as a counter, negative as a double.
std::optional<PropertyValue> number(int folder, const char* name) {
    const auto text = attribute(folder, name);
    if (!text) return std::nullopt;
    if (const auto value = TextScan::unsignedNumber(*text)) return PropertyValue(*value);
    if (const auto value = TextScan::signedNumber(*text)) return PropertyValue(static_cast<double>(*value));
    return std::nullopt;
}

std::optional<PropertyValue> minutes(int folder, const char* name) {
    const auto seconds = number(folder, name);
    if (!seconds) return std::nullopt;
    if (const auto* whole = std::get_if<std::uint64_t>(&*seconds)) return PropertyValue(*whole / 60);
    return seconds;  // a negative "unknown" stays negative
}

bool isInternalBattery(const Supply& supply) { return supply.type == "Battery" && supply.scope != "Device"; }

template <typename Visit>
bool eachSupply(const std::string& root, Visit&& visit) {
    KernelFiles::Descriptor base(KernelFiles::openDirectoryAt(AT_FDCWD, root.c_str()));
    if (!base.valid()) return false;
    for (const auto& name : KernelFiles::entries(root)) {
        KernelFiles::Descriptor folder(KernelFiles::openDirectoryAt(base.get(), name.c_str()));
        if (!folder.valid()) continue;
        Supply supply;
        supply.folder = folder.get();
        supply.type = attribute(folder.get(), "type").value_or("");
        supply.scope = attribute(folder.get(), "scope").value_or("");
        supply.status = attribute(folder.get(), "status").value_or("");
        supply.present = attribute(folder.get(), "present");
        supply.online = attribute(folder.get(), "online");
        visit(supply);
    }
    return true;
}

} // namespace

std::optional<PowerSources> powerSources(const std::string& root) {
    PowerSources result;
    bool externalOnline = false, ups = false, discharging = false;
    const bool readable = eachSupply(root, [&](const Supply& supply) {
        if ((supply.type == "Mains" || supply.type == "USB" || supply.type == "Wireless") && supply.online == "1")
            externalOnline = true;
        if (supply.type == "UPS") ups = true;
        if (!isInternalBattery(supply)) return;
        if (supply.status == "Discharging") discharging = true;
        PowerSourceDescription description;
        description.type = std::string("InternalBattery");
        if (supply.present) description.isPresent = *supply.present != "0";
        description.currentCapacity = number(supply.folder, "capacity");
        if (description.currentCapacity) description.maxCapacity = std::uint64_t{100};
        if (supply.status == "Charging" || supply.status == "Discharging" || supply.status == "Not charging" ||
            supply.status == "Full") {
            description.isCharging = supply.status == "Charging";
            description.isCharged = supply.status == "Full";
        }
        description.timeToEmpty = minutes(supply.folder, "time_to_empty_now");
        description.timeToFullCharge = minutes(supply.folder, "time_to_full_now");
        result.sources.push_back(std::move(description));
    });
    if (!readable) return std::nullopt;
    if (externalOnline) result.providingType = "AC Power";
    else if (ups) result.providingType = "UPS Power";
    else if (discharging) result.providingType = "Battery Power";
    for (auto& source : result.sources)
        if (result.providingType) source.powerSourceState = *result.providingType;
    return result;
}

std::optional<std::vector<BatteryCycleReport>> cycleReports(const std::string& root) {
    std::vector<BatteryCycleReport> reports;
    const bool readable = eachSupply(root, [&](const Supply& supply) {
        if (isInternalBattery(supply)) reports.push_back({number(supply.folder, "cycle_count")});
    });
    if (!readable) return std::nullopt;
    return reports;
}

} // namespace quarno::PowerSupplyReader
