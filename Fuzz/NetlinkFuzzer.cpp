/*
 * Splits arbitrary bytes into netlink messages and walks the attributes of each, then rebuilds
 * them with the request builder and reads them back. Payloads and values must lie inside the
 * buffer they came from. The reader and the builder are thus checked against each other.
 */
#include "FuzzRule.h"

#include "QuarnoTirelCore/Platform/Linux/NetlinkMessages.h"

#include <linux/netlink.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

bool inside(std::string_view part, std::string_view whole) {
    // Both ends are compared by address, so a view of a copy would fail as well as one that runs
    // too far.
    return part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size();
}

} // namespace

// Input: one received datagram. Each message's payload is walked as attributes after a
// header whose size the message's sequence number picks.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quarno::NetlinkMessages;
    const std::string_view datagram(reinterpret_cast<const char*>(data), size);
    const auto messages = split(datagram);
    if (!messages) return 0;
    for (const auto& message : *messages) {
        FUZZ_RULE(inside(message.payload, datagram));
        (void)errorCode(message);
        // Header sizes run from 0 to 32, including unaligned ones and ones longer than the
        // payload.
        const std::size_t headerSize = message.sequence % 33;
        const auto found = attributes(message.payload, headerSize);
        if (!found) continue;

        // Written again with the request builder, the attributes read back the same.
        std::string rebuilt(sizeof(nlmsghdr), '\0');
        for (const auto& attribute : *found) {
            FUZZ_RULE(inside(attribute.value, message.payload));
            // The flag bits must already be gone, as the type is written back and compared as a
            // plain number.
            FUZZ_RULE((attribute.type & (NLA_F_NESTED | NLA_F_NET_BYTEORDER)) == 0);
            (void)u8(&attribute), (void)u16(&attribute), (void)u32(&attribute), (void)u64(&attribute);
            if (const auto text = string(&attribute)) FUZZ_RULE(text->find('\0') == std::string_view::npos);
            appendAttribute(rebuilt, attribute.type, attribute.value);
        }
        // finish() follows the last append, and split() must then see the whole buffer as exactly
        // one message.
        finish(rebuilt);
        const auto again = split(rebuilt);
        FUZZ_RULE(again && again->size() == 1);
        // No header size is passed here, because the rebuilt attributes directly follow the
        // nlmsghdr.
        const auto reread = attributes(again->front().payload);
        FUZZ_RULE(reread && reread->size() == found->size());
        for (std::size_t i = 0; i < found->size(); ++i)
            FUZZ_RULE((*reread)[i].type == (*found)[i].type && (*reread)[i].value == (*found)[i].value);
    }
    return 0;
}
