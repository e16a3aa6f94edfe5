#include "QuarnoTirelCore/Platform/Linux/RouteChangeWatch.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>

namespace quarno {

RouteChangeWatch::RouteChangeWatch()
    : fd_(::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE)) {
    if (fd_ < 0) return;
    sockaddr_nl local{};
    local.nl_family = AF_NETLINK;
    local.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

RouteChangeWatch::~RouteChangeWatch() {
    if (fd_ >= 0) ::close(fd_);
}

bool RouteChangeWatch::changed() {
    if (fd_ < 0) return true;
    bool noticed = false;
    // What a notice says does not matter, only that one came; a bounded number of reads,
    // since a flapping link could keep the socket full.
    char buffer[8192];
    for (int reads = 0; reads < 256; ++reads) {
        sockaddr_nl sender{};
        socklen_t senderLength = sizeof sender;
        const ssize_t count =
            ::recvfrom(fd_, buffer, sizeof buffer, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&sender), &senderLength);
        if (count >= 0) {
            if (sender.nl_pid == 0) noticed = true; // only the kernel's notices count
            continue;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return noticed;
        return true; // ENOBUFS: notices were lost
    }
    return true;
}

} // namespace quarno
