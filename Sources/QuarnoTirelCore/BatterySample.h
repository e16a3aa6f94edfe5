#pragma once

#include <optional>

namespace quarno {

// The internal battery's state.
struct BatterySample {
    std::optional<double> charge; // percent 0...100
    std::optional<bool> charging;
    std::optional<bool> charged;
    std::optional<int> minutesToEmpty; // whole minutes, >= 0
    std::optional<int> minutesToFull;  // whole minutes, >= 0

    BatterySample() = default;

    // From the raw power-source values: the charge only when 0 <= current <= maximum (no
    // clamping), the time to full only while charging, the time to empty only on battery
    // power while known not to charge.
    BatterySample(std::optional<double> current, std::optional<double> maximum, std::optional<bool> charging,
                  std::optional<bool> charged, bool onBattery, std::optional<int> minutesToEmpty,
                  std::optional<int> minutesToFull);

    friend bool operator==(const BatterySample&, const BatterySample&) = default;
};

} // namespace quarno
