/*
 * Turns the attribute files of each power supply into battery descriptions and a providing source.
 * One walk over the folder loads the common attributes of a supply and hands it to a visitor,
 * which reads further ones as needed. The providing source depends on all supplies together, so it
 * is settled only after the walk. An unreadable folder gives an absent result, an empty one a
 * result without batteries.
 */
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
    std::string folder;
    // Borrowed, not owned; it has to be set, like the folder, before the first attribute is read.
    AttributeCache* attributes = nullptr;

    std::optional<std::string> attribute(const char* name) const { return attributes->read(folder + name); }
};

// A whole number attribute: non-negative as a counter, negative as a double.
std::optional<PropertyValue> number(const Supply& supply, const char* name) {
    const auto text = supply.attribute(name);
    if (!text) return std::nullopt;
    if (const auto value = TextScan::unsignedNumber(*text)) return PropertyValue(*value);
    if (const auto value = TextScan::signedNumber(*text)) return PropertyValue(static_cast<double>(*value));
    return std::nullopt;
}

// Seconds to whole minutes, rounded down: 5400 gives 90 and 59 gives 0.
std::optional<PropertyValue> minutes(const Supply& supply, const char* name) {
    auto seconds = number(supply, name);
    if (!seconds) return std::nullopt;
    if (const auto* whole = std::get_if<std::uint64_t>(&*seconds)) return PropertyValue(*whole / 60);
    return seconds; // a negative "unknown" stays negative
}

// Scope "Device" marks the battery of a peripheral. A missing scope reads as empty and counts as
// the machine's own.
bool isInternalBattery(const Supply& supply) { return supply.type == "Battery" && supply.scope != "Device"; }

template <typename Visit>
bool eachSupply(const std::string& root, AttributeCache& attributes, Visit&& visit) {
    // Opened only to tell a folder that cannot be read from one without entries.
    if (!KernelFiles::Descriptor(KernelFiles::openDirectoryAt(AT_FDCWD, root.c_str())).valid()) return false;
    for (const auto& name : KernelFiles::entries(root)) {
        Supply supply;
        supply.folder = root + "/" + name + "/";
        supply.attributes = &attributes;
        supply.type = supply.attribute("type").value_or("");
        supply.scope = supply.attribute("scope").value_or("");
        supply.status = supply.attribute("status").value_or("");
        supply.present = supply.attribute("present");
        supply.online = supply.attribute("online");
        visit(supply);
    }
    return true;
}

} // namespace

std::optional<PowerSources> powerSources(const std::string& root) {
    AttributeCache attributes;
    return powerSources(root, attributes);
}

std::optional<PowerSources> powerSources(const std::string& root, AttributeCache& attributes) {
    PowerSources result;
    bool externalOnline = false, ups = false, discharging = false;
    const bool readable = eachSupply(root, attributes, [&](const Supply& supply) {
        if ((supply.type == "Mains" || supply.type == "USB" || supply.type == "Wireless") && supply.online == "1")
            externalOnline = true;
        if (supply.type == "UPS") ups = true;
        if (!isInternalBattery(supply)) return;
        if (supply.status == "Discharging") discharging = true;
        PowerSourceDescription description;
        description.type = std::string("InternalBattery");
        if (supply.present) description.isPresent = *supply.present != "0";
        description.currentCapacity = number(supply, "capacity");
        // The capacity is a percentage, so the maximum is 100, given only when there is a capacity
        // to compare with it.
        if (description.currentCapacity) description.maxCapacity = std::uint64_t{100};
        // Any other status, a missing one included, leaves both flags unset instead of claiming
        // that the battery is not charging.
        if (supply.status == "Charging" || supply.status == "Discharging" || supply.status == "Not charging" ||
            supply.status == "Full") {
            description.isCharging = supply.status == "Charging";
            description.isCharged = supply.status == "Full";
        }
        description.timeToEmpty = minutes(supply, "time_to_empty_now");
        description.timeToFullCharge = minutes(supply, "time_to_full_now");
        result.sources.push_back(std::move(description));
    });
    attributes.sweep();
    if (!readable) return std::nullopt;
    // External power outranks a UPS, and a UPS outranks a discharging battery; with none of them
    // the type stays absent.
    if (externalOnline) result.providingType = "AC Power";
    else if (ups) result.providingType = "UPS Power";
    else if (discharging) result.providingType = "Battery Power";
    // A second loop, because a battery may be listed before the supply that decides the type.
    for (auto& source : result.sources)
        if (result.providingType) source.powerSourceState = *result.providingType;
    return result;
}

std::optional<std::vector<BatteryCycleReport>> cycleReports(const std::string& root) {
    std::vector<BatteryCycleReport> reports;
    AttributeCache attributes(0, 0); // read every 10 s: nothing worth keeping open
    const bool readable = eachSupply(root, attributes, [&](const Supply& supply) {
        // A battery without a cycle count still gets its entry, so the reports match the batteries
        // one to one.
        if (isInternalBattery(supply)) reports.push_back({number(supply, "cycle_count")});
    });
    if (!readable) return std::nullopt;
    return reports;
}

} // namespace quarno::PowerSupplyReader
