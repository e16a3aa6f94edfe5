#include "QuarnoTirelCore/Platform/Linux/LinuxHelperReadings.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace quarno {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

int connectTo(const sockaddr_in& address) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool sendAll(int fd, std::size_t bytes, std::atomic<std::uint64_t>& sent) {
    static const std::vector<char> chunk(64 * 1024, 'x');
    while (bytes > 0) {
        const ssize_t count = ::send(fd, chunk.data(), std::min(bytes, chunk.size()), MSG_NOSIGNAL);
        if (count <= 0) return false;
        bytes -= static_cast<std::size_t>(count);
        sent += static_cast<std::uint64_t>(count);
    }
    return true;
}

// A loopback server that reads and drops everything, on one thread per connection.
class SinkServer {
public:
    SinkServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        address_.sin_family = AF_INET;
        address_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address_;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address_), sizeof address_) != 0 ||
            ::listen(listener_, 16) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address_), &length) != 0)
            return;
        acceptor_ = std::thread([this] {
            for (;;) {
                const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd < 0) return;
                readers_.emplace_back([fd] {
                    char buffer[65536];
                    while (::recv(fd, buffer, sizeof buffer, 0) > 0) {}
                    ::close(fd);
                });
            }
        });
    }
    ~SinkServer() {
        ::shutdown(listener_, SHUT_RDWR);
        acceptor_.join();
        for (auto& reader : readers_) reader.join();
        ::close(listener_);
    }
    const sockaddr_in& address() const { return address_; }

private:
    int listener_ = -1;
    sockaddr_in address_{};
    std::thread acceptor_;
    std::vector<std::thread> readers_;
};

std::optional<NetworkCounters> ownTraffic(LinuxHelperReadings& helpers) {
    const auto rows = helpers.processTraffic();
    if (!rows) return std::nullopt;
    for (const auto& row : *rows)
        if (row.pid == ::getpid()) return row.counters;
    return NetworkCounters{};
}

// One steady connection of 100 kB/s and, every 2.4 s, a short one that sends 400 kB at
// once and 100 kB more just before it closes (after it was last read). The old reading
// lost the bytes of every connection that closed; these totals must keep them.
TEST(ProcessTraffic, RateUnderConnectionChurnMatchesTheBytesSent) {
    SinkServer server;
    ASSERT_NE(server.address().sin_port, 0);
    std::atomic<std::uint64_t> sent{0};
    std::atomic<bool> stop{false};

    std::thread steady([&] {
        const int fd = connectTo(server.address());
        if (fd < 0) return;
        for (auto next = Clock::now(); !stop; next += 10ms) {
            sendAll(fd, 1000, sent);
            std::this_thread::sleep_until(next);
        }
        ::close(fd);
    });
    std::thread bursts([&] {
        for (auto next = Clock::now(); !stop; next += 2400ms) {
            const int fd = connectTo(server.address());
            if (fd < 0) return;
            sendAll(fd, 400'000, sent);
            std::this_thread::sleep_for(1200ms);
            sendAll(fd, 100'000, sent);
            ::close(fd);
            std::this_thread::sleep_until(next + 2400ms);
        }
    });

    LinuxHelperReadings helpers;
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(ownTraffic(helpers));
    const auto start = ownTraffic(helpers);
    const std::uint64_t sentAtStart = sent;
    const auto began = Clock::now();
    std::uint64_t lastSent = start->sent, lastReceived = start->received;
    for (int second = 1; second <= 10; ++second) {
        std::this_thread::sleep_until(began + second * 1s);
        const auto now = ownTraffic(helpers);
        ASSERT_TRUE(now);
        EXPECT_GE(now->sent, lastSent) << "second " << second;
        EXPECT_GE(now->received, lastReceived) << "second " << second;
        lastSent = now->sent;
        lastReceived = now->received;
    }
    const std::uint64_t sentAtEnd = sent;
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    stop = true;
    steady.join();
    bursts.join();

    const double expected = static_cast<double>(sentAtEnd - sentAtStart) / seconds;
    const double reportedSend = static_cast<double>(lastSent - start->sent) / seconds;
    const double reportedReceive = static_cast<double>(lastReceived - start->received) / seconds;
    EXPECT_GT(expected, 250'000); // the pattern itself ran
    EXPECT_NEAR(reportedSend, expected, expected * 0.1);
    EXPECT_NEAR(reportedReceive, expected, expected * 0.1);
}

} // namespace
} // namespace quarno
