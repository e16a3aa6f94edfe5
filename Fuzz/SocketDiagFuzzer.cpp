#include "FuzzRule.h"

#include "QuarnoTirelCore/Platform/Linux/NetlinkMessages.h"
#include "QuarnoTirelCore/Platform/Linux/SocketDiagParser.h"

#include <linux/inet_diag.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Input: one received datagram of a socket-diagnostics dump.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quarno;
    const std::string_view datagram(reinterpret_cast<const char*>(data), size);
    // The payload alone too, so the fuzzer need not find a netlink header first.
    (void)SocketDiagParser::parse(datagram);
    const auto messages = NetlinkMessages::split(datagram);
    if (!messages) return 0;
    for (const auto& message : *messages) {
        const auto socket = SocketDiagParser::parse(message.payload);
        if (!socket) continue;
        inet_diag_msg header;
        FUZZ_RULE(message.payload.size() >= sizeof header);
        std::memcpy(&header, message.payload.data(), sizeof header);
        FUZZ_RULE(socket->inode == header.idiag_inode);
    }
    return 0;
}
