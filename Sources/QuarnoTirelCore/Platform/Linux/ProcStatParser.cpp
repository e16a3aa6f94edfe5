/*
 * Adds up processor time from the "cpu" lines, the total into the host counts and each numbered
 * line into four words and an id. The count of processors covers malformed lines too, so a reader
 * can compare it with the words: four per processor when all is well.
 */
#include "QuarnoTirelCore/Platform/Linux/ProcStatParser.h"

#include "QuarnoFoundation/NumericCast.h"
#include "QuarnoTirelCore/Platform/Linux/TextScan.h"

#include <array>

namespace quarno::ProcStatParser {
namespace {

// user nice system idle iowait irq softirq steal: the first four are required.
std::optional<CPUTickCounts> ticks(std::string_view rest) {
    std::array<std::uint64_t, 8> values{};
    std::size_t count = 0;
    // Stops after eight fields, which leaves out guest time; later fields that are missing count
    // as zero.
    for (auto field = TextScan::nextField(rest); !field.empty() && count < values.size();
         field = TextScan::nextField(rest)) {
        const auto value = TextScan::unsignedNumber(field);
        if (!value) return std::nullopt;
        values[count++] = *value;
    }
    if (count < 4) return std::nullopt;
    CPUTickCounts result;
    result.user = values[0];
    result.nice = values[1];
    // For "100 5 30 800 20 1 2 3" system is 30+1+2+3 = 36 and idle 800+20 = 820.
    result.system = saturatingAdd(saturatingAdd(values[2], values[5]), saturatingAdd(values[6], values[7]));
    result.idle = saturatingAdd(values[3], values[4]);
    return result;
}

} // namespace

Result parse(std::string_view text) {
    Result result;
    ProcessorTicks processors;
    bool processorsBroken = false;
    while (!text.empty()) {
        auto line = TextScan::nextLine(text);
        if (!line.starts_with("cpu")) {
            if (result.host) break; // the cpu lines come first
            continue;
        }
        auto rest = line;
        const auto label = TextScan::nextField(rest);
        if (label == "cpu") {
            result.host = ticks(rest);
            continue;
        }
        const auto id = TextScan::unsignedNumber(label.substr(3));
        ++processors.count;
        // After a malformed line processors are only counted: with the third of four broken, count
        // is 4 but there are 8 words.
        if (processorsBroken) continue;
        const auto counts = ticks(rest);
        if (!id || *id > UINT32_MAX || !counts) {
            processorsBroken = true;
            continue;
        }
        // The word order is user, system, idle, nice, not the order of the file.
        processors.words.insert(processors.words.end(), {counts->user, counts->system, counts->idle, counts->nice});
        processors.processorIds.push_back(static_cast<std::uint32_t>(*id));
    }
    if (processors.count > 0) result.processors = std::move(processors);
    return result;
}

} // namespace quarno::ProcStatParser
