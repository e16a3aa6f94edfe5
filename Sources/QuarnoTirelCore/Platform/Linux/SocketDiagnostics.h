#pragma once

#include "QuarnoTirelCore/Platform/Linux/NetlinkSocket.h"
#include "QuarnoTirelCore/Platform/Linux/SocketDiagParser.h"

#include <optional>
#include <vector>

namespace quarno {

// The TCP sockets of this network namespace with their byte counters, asked from the
// kernel's socket diagnostics over netlink (no child process), and the final counters of
// sockets destroyed since the previous call, from the same service's destroy notices.
class SocketDiagnostics {
public:
    SocketDiagnostics();
    ~SocketDiagnostics();
    SocketDiagnostics(const SocketDiagnostics&) = delete;
    SocketDiagnostics& operator=(const SocketDiagnostics&) = delete;

    // Every IPv4 and IPv6 TCP socket that can carry data (not listening, not in TIME_WAIT);
    // absent when the kernel cannot be asked.
    std::optional<std::vector<SocketDiagParser::TcpSocket>> openSockets();

    // The sockets destroyed since the last call, as far as the notices reached us (the
    // kernel drops notices when we fall behind, and some kernels refuse to send them).
    std::vector<SocketDiagParser::TcpSocket> destroyedSockets();

private:
    NetlinkSocket dump_;
    int notices_ = -1;
    std::string buffer_;
};

} // namespace quarno
