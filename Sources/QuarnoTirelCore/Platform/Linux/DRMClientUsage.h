#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quarno {

// What one DRM client (an open GPU device) has used so far, from its fdinfo text: busy
// time per engine in nanoseconds, or busy and total cycles on drivers that count those.
struct DRMClientUsage {
    struct Engine {
        std::uint64_t busy = 0;             // ns, or cycles
        std::optional<std::uint64_t> total; // total cycles; absent for nanosecond counters
        std::uint64_t capacity = 1;         // instances of the engine
        friend bool operator==(const Engine&, const Engine&) = default;
    };

    // The device it belongs to: its "drm-pdev" ("0000:00:02.0"), empty for GPUs that are not
    // PCI devices, which are matched through `node` instead.
    std::string device;
    std::string node; // the device node it was opened through ("renderD128"), where known
    std::uint64_t clientId = 0;
    std::map<std::string, Engine, std::less<>> engines;

    static constexpr std::size_t maximumLine = 256;

    // Absent when the text is not a DRM client's, lacks its client id, or has a malformed
    // line among the drm- keys (too long, a negative or non-numeric counter).
    static std::optional<DRMClientUsage> parse(std::string_view fdinfo);
};

} // namespace quarno
