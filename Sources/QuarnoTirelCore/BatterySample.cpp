/*
 * Derives a battery sample from raw readings, leaving a field empty when its inputs are missing or
 * implausible.
 */
#include "QuarnoTirelCore/BatterySample.h"

#include <cmath>

namespace quarno {

BatterySample::BatterySample(std::optional<double> current, std::optional<double> maximum,
                             std::optional<bool> isCharging, std::optional<bool> isCharged, bool onBattery,
                             std::optional<int> minutesLeft, std::optional<int> minutesUntilFull)
    : charging(isCharging), charged(isCharged) {
    // 45 of 60 gives 75; the check on the maximum also prevents a division by zero.
    if (current && maximum && std::isfinite(*current) && std::isfinite(*maximum) && *maximum > 0.0 && *current >= 0.0 &&
        *current <= *maximum)
        charge = *current * 100.0 / *maximum;
    // An unknown charging state equals neither true nor false, so neither time is set.
    if (isCharging == true && minutesUntilFull && *minutesUntilFull >= 0) minutesToFull = minutesUntilFull;
    if (onBattery && isCharging == false && minutesLeft && *minutesLeft >= 0) minutesToEmpty = minutesLeft;
}

} // namespace quarno
