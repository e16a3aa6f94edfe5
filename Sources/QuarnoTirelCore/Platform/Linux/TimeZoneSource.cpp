/*
 * Fetches the system's compact time zone database as one text, passing 8 MiB as the size limit.
 */
#include "QuarnoTirelCore/Platform/TimeZoneSource.h"

#include "QuarnoTirelCore/Platform/Linux/KernelFiles.h"

#include <fcntl.h>

namespace quarno::TimeZoneSource {

std::optional<std::string> system() {
    constexpr std::size_t largest = 8 * 1024 * 1024;
    return KernelFiles::read(AT_FDCWD, "/usr/share/zoneinfo/tzdata.zi", largest);
}

} // namespace quarno::TimeZoneSource
