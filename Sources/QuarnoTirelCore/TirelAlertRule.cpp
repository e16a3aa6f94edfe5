/*
 * Maps alert rules to their stored names and back.
 */
#include "QuarnoTirelCore/TirelAlertRule.h"

namespace quarno {

std::string_view rawValue(TirelAlertRule rule) {
    switch (rule) {
    case TirelAlertRule::processCPU:
        return "processCPU";
    case TirelAlertRule::memoryPressure:
        return "memoryPressure";
    case TirelAlertRule::startupDisk:
        return "startupDisk";
    case TirelAlertRule::thermal:
        return "thermal";
    case TirelAlertRule::processMemory:
        return "processMemory";
    case TirelAlertRule::battery:
        return "battery";
    }
    // Reached only by a value outside the enumeration, which gets the first rule's name.
    return "processCPU";
}

template <>
std::optional<TirelAlertRule> fromRaw<TirelAlertRule>(std::string_view raw) {
    // Searches by rawValue(), so a new rule must also join allTirelAlertRules to be readable.
    for (const TirelAlertRule rule : allTirelAlertRules)
        if (rawValue(rule) == raw) return rule;
    return std::nullopt;
}

} // namespace quarno
