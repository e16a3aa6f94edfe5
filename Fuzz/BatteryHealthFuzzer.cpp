/*
 * Gives arbitrary bytes to the battery health parser and holds each sample it accepts to what a
 * display needs. Refused input ends the run early. The fixed time point makes the result depend on
 * the input alone.
 */
#include "FuzzRule.h"

#include "QuarnoFoundation/Utf8.h"
#include "QuarnoTirelCore/BatteryHealthParser.h"

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto sample = quarno::BatteryHealthParser::parse(bytes, std::chrono::system_clock::time_point{});
    if (!sample) return 0;
    FUZZ_RULE(sample->maximumCapacity || sample->condition);
    if (sample->maximumCapacity)
        FUZZ_RULE(std::isfinite(*sample->maximumCapacity) && *sample->maximumCapacity >= 0 &&
                  *sample->maximumCapacity <= 100);
    if (sample->condition) {
        // Shown as a label: well-formed, 1 to 80 characters, no blank at either end.
        const auto& condition = *sample->condition;
        FUZZ_RULE(quarno::Utf8::isValid(condition));
        // size() counts bytes, and a UTF-8 character takes at most 4, so 80 characters need no
        // more than 320.
        FUZZ_RULE(!condition.empty() && condition.size() <= 80 * 4);
        FUZZ_RULE(condition.front() != ' ' && condition.back() != ' ' && condition.front() != '\n' &&
                  condition.back() != '\n');
    }
    return 0;
}
