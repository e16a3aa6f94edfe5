#include "QuarnoTirelCore/BatterySample.h"

#include <cmath>

namespace quarno {

BatterySample::BatterySample(std::optional<double> current, std::optional<double> maximum,
                             std::optional<bool> charging, std::optional<bool> charged, bool onBattery,
                             std::optional<int> minutesToEmpty, std::optional<int> minutesToFull)
    : charging(charging), charged(charged) {
    if (current && maximum && std::isfinite(*current) && std::isfinite(*maximum) && *maximum > 0.0 &&
        *current >= 0.0 && *current <= *maximum)
        charge = *current * 100.0 / *maximum;
    if (charging == true && minutesToFull && *minutesToFull >= 0) this->minutesToFull = minutesToFull;
    if (onBattery && charging == false && minutesToEmpty && *minutesToEmpty >= 0)
        this->minutesToEmpty = minutesToEmpty;
}

} // namespace quarno
