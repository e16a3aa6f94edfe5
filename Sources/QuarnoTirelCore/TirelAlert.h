#pragma once

#include "QuarnoTirelCore/TirelAlertRule.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quarno {

// One alert a rule fired: which rule, the process it names (if any) and the figures its
// message needs. Texts are made by whoever shows it.
struct TirelAlert {
    struct Culprit {
        std::int32_t pid = 0;
        std::string name;
        std::optional<double> cpu; // percent of one core
        std::uint64_t memory = 0;  // resident bytes

        friend bool operator==(const Culprit&, const Culprit&) = default;
    };

    TirelAlertRule rule = TirelAlertRule::processCPU;
    std::chrono::system_clock::time_point date{};
    // Critical urgency: pressure or heat at "Critical", a disk or battery nearly empty.
    bool critical = false;
    // The process the alert is about, for the per-process rules; pid 0 otherwise.
    std::int32_t pid = 0;
    std::uint64_t start = 0;
    std::string name;
    // Rule by rule: CPU percent; free bytes; resident bytes; charge percent.
    double value = 0;
    // The free share of the disk in percent.
    std::optional<double> share;
    // How long the condition held (seconds); for growth, the window it grew in.
    double seconds = 0;
    // Memory: true when the process grew rather than stayed above the size.
    bool grew = false;
    // The pressure or thermal level seen.
    std::string level;
    // The battery's estimated minutes left.
    std::optional<int> minutesLeft;
    // Largest processes by memory (pressure) or by CPU (heat).
    std::vector<Culprit> culprits;

    friend bool operator==(const TirelAlert&, const TirelAlert&) = default;
};

} // namespace quarno
