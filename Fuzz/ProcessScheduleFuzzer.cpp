/*
 * Parses a scheduling record, then prints its run time and time slice count into a new record that
 * must parse to an equal value.
 */
#include "FuzzRule.h"

#include "QuarnoTirelCore/Platform/Linux/ProcessRecordParser.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto schedule = quarno::ProcessRecordParser::parseSchedule(text);
    if (!schedule) return 0;
    // A record with zero time slices must give no result, which keeps the printed one below
    // parseable.
    FUZZ_RULE(schedule->timeSlices > 0);
    // Printed back in the kernel's form, the figures read the same.
    const std::string printed = std::to_string(schedule->runTime) + " 0 " + std::to_string(schedule->timeSlices) + "\n";
    FUZZ_RULE(quarno::ProcessRecordParser::parseSchedule(printed) == schedule);
    return 0;
}
