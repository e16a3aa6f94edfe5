/*
 * Splits arbitrary bytes into netlink messages and gives each one to every nl80211 reader in turn,
 * whatever its kind, so each reader must cope with replies meant for another. Accepted figures
 * have to lie in the range their field can hold. The mapping from frequency to channel is then
 * tried directly on the first bytes of the input.
 */
#include "FuzzRule.h"

#include "QuarnoTirelCore/Platform/Linux/NetlinkMessages.h"
#include "QuarnoTirelCore/Platform/Linux/Nl80211Parser.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Input: one received datagram of controller or nl80211 replies.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quarno;
    const auto messages = NetlinkMessages::split(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!messages) return 0;
    for (const auto& message : *messages) {
        (void)Nl80211Parser::familyId(message);
        if (const auto frequency = Nl80211Parser::interfaceFrequency(message))
            if (const auto channel = Nl80211Parser::channel(*frequency)) FUZZ_RULE(*channel >= 1 && *channel <= 233);
        if (const auto station = Nl80211Parser::station(message)) {
            // The range is that of a signed byte.
            if (station->signal) FUZZ_RULE(*station->signal >= -128 && *station->signal <= 127);
            // The upper limit is the largest 32-bit number counted in tenths: 4294967295 / 10 =
            // 429496729.5.
            if (station->transmitMbps)
                FUZZ_RULE(std::isfinite(*station->transmitMbps) && *station->transmitMbps >= 0 &&
                          *station->transmitMbps <= 429496729.5);
        }
        if (const auto survey = Nl80211Parser::survey(message)) {
            if (survey->noise) FUZZ_RULE(*survey->noise >= -128 && *survey->noise <= 127);
            if (survey->frequency)
                if (const auto channel = Nl80211Parser::channel(*survey->frequency))
                    FUZZ_RULE(*channel >= 1 && *channel <= 233);
        }
    }
    // Every frequency has at most one channel, inside its band's numbers.
    if (size >= 4) {
        std::uint32_t frequency = 0;
        // Copying avoids a misaligned read, as the input may start at any address.
        std::memcpy(&frequency, data, sizeof frequency);
        // The remainder keeps the frequency between 0 and 79999, since few 32-bit numbers would
        // otherwise come near a real band.
        if (const auto channel = Nl80211Parser::channel(frequency % 80000)) FUZZ_RULE(*channel >= 1 && *channel <= 233);
    }
    return 0;
}
