#pragma once

#include "QuarnoTirelCore/NetworkCounters.h"

#include <cstdint>
#include <optional>
#include <string_view>

// Replies of the kernel's socket diagnostics (sock_diag) for TCP sockets: an inet_diag_msg
// followed by attributes, of which the TCP information carries the byte counters.
namespace quarno::SocketDiagParser {

struct TcpSocket {
    std::uint64_t inode = 0;  // 0 for a socket no descriptor holds any more
    std::uint64_t cookie = 0; // the kernel's id of the socket, never reused while it runs
    std::uint32_t uid = 0;    // the user owning it
    NetworkCounters counters; // bytes received, bytes sent (retransmissions included)
};

// One SOCK_DIAG_BY_FAMILY message payload; absent when it is cut, malformed or carries
// no TCP information long enough to hold both byte counters.
std::optional<TcpSocket> parse(std::string_view payload);

} // namespace quarno::SocketDiagParser
