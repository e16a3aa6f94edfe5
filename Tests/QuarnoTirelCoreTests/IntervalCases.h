#pragma once

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace quarno::testing {

// Elapsed times around the bounds of a valid rate interval, and whether each is valid.
struct IntervalCase {
    std::optional<double> elapsed;
    bool valid;
};

inline std::vector<IntervalCase> intervalCases() {
    return {
        {2.0, true},
        {60.0, true},
        {1e-9, true},
        {0.0, false},
        {-0.0, false},
        {-1.0, false},
        {60.001, false},
        {60.5, false},
        {std::numeric_limits<double>::infinity(), false},
        {-std::numeric_limits<double>::infinity(), false},
        {std::nan(""), false},
    };
}

inline std::string describe(std::optional<double> elapsed) {
    return elapsed ? "elapsed " + std::to_string(*elapsed) : std::string("elapsed absent");
}

} // namespace quarno::testing
