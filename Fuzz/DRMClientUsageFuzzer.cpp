/*
 * Parses arbitrary text as the fdinfo of a DRM client, checks the limits on device and engine
 * names, then prints the usage and parses it again. The device, client id and engines must come
 * back equal, so the printer has to cover whatever form an engine can take.
 */
#include "FuzzRule.h"

#include "QuarnoTirelCore/Platform/Linux/DRMClientUsage.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The usage written back as a driver would write its fdinfo.
std::string printed(const quarno::DRMClientUsage& usage) {
    std::string text =
        "pos:\t0\nflags:\t02100002\ndrm-driver:\tfuzz\ndrm-client-id:\t" + std::to_string(usage.clientId) + "\n";
    if (!usage.device.empty()) text += "drm-pdev:\t" + usage.device + "\n";
    for (const auto& [name, engine] : usage.engines) {
        // An engine with a total is written as a pair of cycle lines, one without as busy
        // nanoseconds. Busy 5 of total 10 becomes a drm-cycles line with 5 and a drm-total-cycles
        // line with 10.
        if (engine.total)
            text += "drm-cycles-" + name + ":\t" + std::to_string(engine.busy) + "\ndrm-total-cycles-" + name + ":\t" +
                    std::to_string(*engine.total) + "\n";
        else text += "drm-engine-" + name + ":\t" + std::to_string(engine.busy) + " ns\n";
        // A capacity of 1 is left out, so the parser must take 1 when the line is absent or the
        // comparison of engines fails.
        if (engine.capacity != 1)
            text += "drm-engine-capacity-" + name + ":\t" + std::to_string(engine.capacity) + "\n";
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto usage = quarno::DRMClientUsage::parse(text);
    if (!usage) return 0;
    FUZZ_RULE(usage->device.size() <= quarno::DRMClientUsage::maximumLine);
    for (const auto& [name, engine] : usage->engines) {
        FUZZ_RULE(!name.empty() && name.size() <= 32);
        FUZZ_RULE(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-_") == std::string::npos);
        FUZZ_RULE(engine.capacity >= 1);
    }
    const auto again = quarno::DRMClientUsage::parse(printed(*usage));
    FUZZ_RULE(again && again->device == usage->device && again->clientId == usage->clientId &&
              again->engines == usage->engines);
    return 0;
}
