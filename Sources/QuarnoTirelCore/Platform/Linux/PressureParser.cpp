/*
 * Grades memory pressure from the ten-second averages of the "some" and "full" lines.
 */
#include "QuarnoTirelCore/Platform/Linux/PressureParser.h"

#include "QuarnoTirelCore/Platform/Linux/TextScan.h"

namespace quarno::PressureParser {
namespace {

// In percent, as the kernel writes the averages.
constexpr double stalledShare = 10.0;

std::optional<double> tenSecondAverage(std::string_view rest) {
    const auto field = TextScan::nextField(rest);
    if (!field.starts_with("avg10=")) return std::nullopt;
    return TextScan::decimalFraction(field.substr(6));
}

} // namespace

std::optional<MemoryPressureLevel> parse(std::string_view text) {
    std::optional<double> some, full;
    while (!text.empty()) {
        auto rest = TextScan::nextLine(text);
        const auto kind = TextScan::nextField(rest);
        if (kind == "some") some = tenSecondAverage(rest);
        else if (kind == "full") full = tenSecondAverage(rest);
    }
    if (!some) return std::nullopt;
    // The graver case goes first: some 25.00 with full 12.00 is critical, with full 3.00 only a
    // warning. Without a full average, some alone decides.
    if (full && *full >= stalledShare) return MemoryPressureLevel::critical;
    if (*some >= stalledShare) return MemoryPressureLevel::warning;
    return MemoryPressureLevel::normal;
}

} // namespace quarno::PressureParser
