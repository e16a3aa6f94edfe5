/*
 * Reads TCP sockets over two netlink channels: one is asked for a dump per address family, the
 * other is non-blocking and joined to the kernel's destroy groups, so notices queue up between
 * calls. Both pass their payloads to SocketDiagParser::parse and leave out what it rejects. The
 * notice channel is optional: without it destroyedSockets returns an empty list while openSockets
 * still works. Reading a notice takes it off the queue, so it is handed out at most once.
 */
#include "QuarnoTirelCore/Platform/Linux/SocketDiagnostics.h"

#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace quarno {
namespace {

// States in which a socket can still move data; listening and TIME_WAIT sockets carry no
// counters worth reading.
constexpr std::uint32_t dataStates = 1u << TCP_ESTABLISHED | 1u << TCP_SYN_SENT | 1u << TCP_FIN_WAIT1 |
                                     1u << TCP_FIN_WAIT2 | 1u << TCP_CLOSE | 1u << TCP_CLOSE_WAIT | 1u << TCP_LAST_ACK |
                                     1u << TCP_CLOSING;

// Room for the notices of a few thousand sockets between two readings.
constexpr int noticeBufferBytes = 4 << 20;

// The first NLMSG_HDRLEN bytes stay zero as room for the netlink header; message type and flags
// are given to exchange separately.
std::string request(std::uint8_t family) {
    inet_diag_req_v2 body{};
    body.sdiag_family = family;
    body.sdiag_protocol = IPPROTO_TCP;
    body.idiag_states = dataStates;
    // Extension n is requested by bit n - 1. Without this bit the replies would lack the TCP
    // information, and the parser would drop every socket.
    body.idiag_ext = 1u << (INET_DIAG_INFO - 1);
    std::string message(NLMSG_HDRLEN + sizeof body, '\0');
    std::memcpy(message.data() + NLMSG_HDRLEN, &body, sizeof body);
    return message;
}

int openNotices() {
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_SOCK_DIAG);
    if (fd < 0) return -1;
    sockaddr_nl local{};
    local.nl_family = AF_NETLINK;
    bool joined = ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0;
    // Once the bind or a join fails, the later joins are not tried. One missing group counts as
    // failure, so notices cover both address families or none.
    for (const int group : {SKNLGRP_INET_TCP_DESTROY, SKNLGRP_INET6_TCP_DESTROY})
        joined = joined && ::setsockopt(fd, SOL_NETLINK, NETLINK_ADD_MEMBERSHIP, &group, sizeof group) == 0;
    if (!joined) {
        ::close(fd);
        return -1;
    }
    // Past the system's limit only with the right to raise it; the plain size otherwise.
    if (::setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &noticeBufferBytes, sizeof noticeBufferBytes) != 0)
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &noticeBufferBytes, sizeof noticeBufferBytes);
    return fd;
}

} // namespace

SocketDiagnostics::SocketDiagnostics() : dump_(NETLINK_SOCK_DIAG), notices_(openNotices()), buffer_(65536, '\0') {}

SocketDiagnostics::~SocketDiagnostics() {
    if (notices_ >= 0) ::close(notices_);
}

std::optional<std::vector<SocketDiagParser::TcpSocket>> SocketDiagnostics::openSockets() {
    std::vector<SocketDiagParser::TcpSocket> sockets;
    for (const std::uint8_t family : {std::uint8_t{AF_INET}, std::uint8_t{AF_INET6}}) {
        const bool answered =
            dump_.exchange(request(family), SOCK_DIAG_BY_FAMILY, NLM_F_DUMP, [&](const auto& message) {
                if (message.type != SOCK_DIAG_BY_FAMILY) return;
                if (auto socket = SocketDiagParser::parse(message.payload)) sockets.push_back(*socket);
            });
        // A failure on the second family also discards the sockets of the first, so a caller does
        // not mistake half a list for the whole.
        if (!answered) return std::nullopt;
    }
    return sockets;
}

std::vector<SocketDiagParser::TcpSocket> SocketDiagnostics::destroyedSockets() {
    std::vector<SocketDiagParser::TcpSocket> sockets;
    if (notices_ < 0) return sockets;
    for (;;) {
        sockaddr_nl sender{};
        socklen_t senderLength = sizeof sender;
        // MSG_TRUNC makes the call return the datagram's full length even when it exceeds the
        // buffer, which is how a cut notice is recognised below.
        const ssize_t count = ::recvfrom(notices_, buffer_.data(), buffer_.size(), MSG_TRUNC,
                                         reinterpret_cast<sockaddr*>(&sender), &senderLength);
        if (count < 0 && (errno == EINTR || errno == ENOBUFS)) continue; // ENOBUFS: some notices were lost
        if (count < 0) break;                                            // EAGAIN: all read
        // Port id 0 is the kernel; messages from other senders are passed over, and so are cut
        // ones.
        if (static_cast<std::size_t>(count) > buffer_.size() || sender.nl_pid != 0) continue;
        const auto messages = NetlinkMessages::split(std::string_view(buffer_.data(), static_cast<std::size_t>(count)));
        if (!messages) continue;
        for (const auto& message : *messages)
            if (message.type == SOCK_DIAG_BY_FAMILY)
                if (auto socket = SocketDiagParser::parse(message.payload)) sockets.push_back(*socket);
    }
    return sockets;
}

} // namespace quarno
