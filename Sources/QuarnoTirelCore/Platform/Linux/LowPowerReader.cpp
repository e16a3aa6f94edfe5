/*
 * Looks for a power profile in three places, in order, and lets the first one that can be read
 * decide. Another profile there means false, not a look at the next place.
 */
#include "QuarnoTirelCore/Platform/Linux/LowPowerReader.h"

#include "QuarnoTirelCore/Platform/Linux/KernelFiles.h"
#include "QuarnoTirelCore/Platform/Linux/TextScan.h"

#include <fcntl.h>

namespace quarno::LowPowerReader {

std::optional<bool> lowPowerMode(const std::string& root) {
    if (const auto profile = KernelFiles::attribute(AT_FDCWD, root + "/sys/firmware/acpi/platform_profile"))
        return *profile == "low-power";
    const auto classRoot = root + "/sys/class/platform-profile";
    // The first entry with a readable profile answers for the machine; later ones are not
    // compared.
    for (const auto& name : KernelFiles::entries(classRoot))
        if (const auto profile = KernelFiles::attribute(AT_FDCWD, classRoot + "/" + name + "/profile"))
            return *profile == "low-power";
    const auto state = KernelFiles::read(AT_FDCWD, root + "/var/lib/power-profiles-daemon/state.ini", 4096);
    if (!state) return std::nullopt;
    std::string_view rest = *state;
    while (!rest.empty()) {
        const auto line = TextScan::trimmed(TextScan::nextLine(rest));
        // Skips the eight characters of the key, so "Profile=power-saver" compares as
        // "power-saver".
        if (line.starts_with("Profile=")) return line.substr(8) == "power-saver";
    }
    return std::nullopt;
}

} // namespace quarno::LowPowerReader
