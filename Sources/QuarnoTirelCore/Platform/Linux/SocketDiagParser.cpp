/*
 * Turns one socket diagnostics payload into a TcpSocket. The fixed header is copied out first,
 * then the attributes behind it are searched for the TCP information, and both byte counters are
 * read from that by offset. A step that finds too few bytes ends the parse, so a returned socket
 * has both counters filled.
 */
#include "QuarnoTirelCore/Platform/Linux/SocketDiagParser.h"

#include "QuarnoTirelCore/Platform/Linux/NetlinkMessages.h"

#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/tcp.h>
#include <cstddef>
#include <cstring>

namespace quarno::SocketDiagParser {
namespace {

// Absent when the bytes end before the field does. The copy is needed because the view need not be
// aligned for T.
template <typename T>
std::optional<T> field(std::string_view bytes, std::size_t offset) {
    if (bytes.size() < offset + sizeof(T)) return std::nullopt;
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

} // namespace

std::optional<TcpSocket> parse(std::string_view payload) {
    if (payload.size() < sizeof(inet_diag_msg)) return std::nullopt;
    inet_diag_msg header;
    std::memcpy(&header, payload.data(), sizeof header);
    const auto attributes = NetlinkMessages::attributes(payload, NLMSG_ALIGN(sizeof(inet_diag_msg)));
    if (!attributes) return std::nullopt;
    const auto* info = NetlinkMessages::find(*attributes, INET_DIAG_INFO);
    if (!info) return std::nullopt;
    const auto received = field<std::uint64_t>(info->value, offsetof(tcp_info, tcpi_bytes_received));
    // Kernels before 4.19 stop before the sent counter; the acknowledged bytes are the next best.
    auto sent = field<std::uint64_t>(info->value, offsetof(tcp_info, tcpi_bytes_sent));
    if (!sent) sent = field<std::uint64_t>(info->value, offsetof(tcp_info, tcpi_bytes_acked));
    if (!received || !sent) return std::nullopt;
    TcpSocket socket;
    socket.inode = header.idiag_inode;
    socket.uid = header.idiag_uid;
    // The cookie comes as two 32-bit halves, low half first: {5, 1} becomes 0x100000005.
    socket.cookie = static_cast<std::uint64_t>(header.id.idiag_cookie[1]) << 32 | header.id.idiag_cookie[0];
    socket.counters.received = *received;
    socket.counters.sent = *sent;
    return socket;
}

} // namespace quarno::SocketDiagParser
