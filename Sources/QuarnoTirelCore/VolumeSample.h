#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quarno {

// One local mounted volume. Capacities are absent when the system gives none.
struct VolumeSample {
    std::string id; // the file system's UUID text, else the mount path
    std::string name;
    std::string path;
    std::optional<std::uint64_t> totalBytes;
    std::optional<std::uint64_t> freeBytes; // available to unprivileged users
    std::optional<std::uint64_t> availableForImportantUsageBytes;
    std::optional<bool> isInternal;
    std::optional<std::uint64_t> usedBytes; // total minus free: blocks reserved for root are not used

    friend bool operator==(const VolumeSample&, const VolumeSample&) = default;
};

} // namespace quarno
