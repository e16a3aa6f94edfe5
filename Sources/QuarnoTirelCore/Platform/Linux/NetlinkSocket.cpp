/*
 * Runs one request at a time over a netlink socket and passes the matching replies to a callback.
 * The sequence number and the receive buffer are shared by all exchanges, so a callback must
 * neither start another exchange on the same socket nor keep a payload view after it returns. A
 * socket that could not be opened or bound holds -1, and exchange then fails at once.
 */
#include "QuarnoTirelCore/Platform/Linux/NetlinkSocket.h"

#include <linux/netlink.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace quarno {
namespace {

constexpr int replyTimeoutMs = 1000;

} // namespace

NetlinkSocket::NetlinkSocket(int protocol)
    : fd_(::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, protocol)), buffer_(65536, '\0') {
    if (fd_ < 0) return;
    sockaddr_nl local{};
    local.nl_family = AF_NETLINK;
    const int strict = 1;
    ::setsockopt(fd_, SOL_NETLINK, NETLINK_GET_STRICT_CHK, &strict, sizeof strict);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

NetlinkSocket::~NetlinkSocket() {
    if (fd_ >= 0) ::close(fd_);
}

bool NetlinkSocket::exchange(std::string request, std::uint16_t type, std::uint16_t flags,
                             const std::function<void(const NetlinkMessages::Message&)>& onMessage) {
    if (fd_ < 0 || request.size() < sizeof(nlmsghdr)) return false;
    nlmsghdr header{};
    header.nlmsg_len = static_cast<std::uint32_t>(request.size());
    header.nlmsg_type = type;
    // The acknowledgement gives a request that is not a dump a definite end, even when it has no
    // other reply.
    header.nlmsg_flags = static_cast<std::uint16_t>(flags | NLM_F_REQUEST | NLM_F_ACK);
    header.nlmsg_seq = ++sequence_;
    std::memcpy(request.data(), &header, sizeof header);
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (::sendto(fd_, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&kernel), sizeof kernel) !=
        static_cast<ssize_t>(request.size()))
        return false;
    // NLM_F_DUMP is two bits, so testing for either alone would take other requests for dumps.
    const bool dump = (flags & NLM_F_DUMP) == NLM_F_DUMP;
    for (;;) {
        pollfd wait{fd_, POLLIN, 0};
        // The timeout restarts with each wait; it does not limit the whole exchange.
        const int ready = ::poll(&wait, 1, replyTimeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        sockaddr_nl sender{};
        socklen_t senderLength = sizeof sender;
        // MSG_TRUNC returns the datagram's real length, which shows when it did not fit the
        // buffer.
        const ssize_t count = ::recvfrom(fd_, buffer_.data(), buffer_.size(), MSG_TRUNC,
                                         reinterpret_cast<sockaddr*>(&sender), &senderLength);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 || static_cast<std::size_t>(count) > buffer_.size()) return false;
        if (sender.nl_pid != 0) continue; // only the kernel answers
        const auto messages = NetlinkMessages::split(std::string_view(buffer_.data(), static_cast<std::size_t>(count)));
        if (!messages) return false;
        for (const auto& message : *messages) {
            if (message.sequence != sequence_) continue; // a late reply to an earlier request
            if (message.type == NLMSG_DONE) return true;
            if (message.type == NLMSG_ERROR) {
                const auto code = NetlinkMessages::errorCode(message);
                if (!dump && code == 0) return true;
                // Messages may already have been handed over by now, so a caller has to discard
                // them on false.
                return false;
            }
            onMessage(message);
        }
    }
}

} // namespace quarno
