#include "FuzzRule.h"

#include "QuarnoTirelCore/Platform/Linux/NetlinkMessages.h"
#include "QuarnoTirelCore/Platform/Linux/RouteLinkParser.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Input: one received datagram of a link dump or of a counter dump.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quarno;
    const auto messages = NetlinkMessages::split(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!messages) return 0;
    for (const auto& message : *messages) {
        [[maybe_unused]] const auto counters = RouteLinkParser::parseCounters(message);
        const auto link = RouteLinkParser::parse(message);
        if (!link) continue;
        // The name is shown and matched as text: never empty, never holding a NUL.
        FUZZ_RULE(!link->name.empty() && link->name.find('\0') == std::string::npos);
    }
    return 0;
}
