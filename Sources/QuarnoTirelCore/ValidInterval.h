#pragma once

#include <cmath>
#include <optional>

namespace quarno {

// Every rate needs an elapsed time that is present, above 0, finite and at most 60 seconds.
inline bool isValidInterval(std::optional<double> elapsed) {
    return elapsed && std::isfinite(*elapsed) && *elapsed > 0.0 && *elapsed <= 60.0;
}

} // namespace quarno
