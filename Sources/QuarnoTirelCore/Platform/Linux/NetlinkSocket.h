#pragma once

#include "QuarnoTirelCore/Platform/Linux/NetlinkMessages.h"

#include <cstdint>
#include <functional>
#include <string>

namespace quarno {

// A netlink socket to the kernel, kept open between readings.
class NetlinkSocket {
public:
    explicit NetlinkSocket(int protocol);
    ~NetlinkSocket();
    NetlinkSocket(const NetlinkSocket&) = delete;
    NetlinkSocket& operator=(const NetlinkSocket&) = delete;

    bool valid() const { return fd_ >= 0; }

    // Sends `request` (a netlink message whose header the socket completes with the
    // flags, a fresh sequence number and the length) and hands every reply message to
    // `onMessage` until the reply ends. False when sending or receiving fails, the
    // kernel answers with an error, or a reply is malformed.
    bool exchange(std::string request, std::uint16_t type, std::uint16_t flags,
                  const std::function<void(const NetlinkMessages::Message&)>& onMessage);

private:
    int fd_ = -1;
    std::uint32_t sequence_ = 0;
    std::string buffer_;
};

} // namespace quarno
