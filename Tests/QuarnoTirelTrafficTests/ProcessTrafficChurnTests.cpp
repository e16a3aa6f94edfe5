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
        drain();
        ::close(listener_);
    }
    // Stops accepting and waits until every connection was read to its end and closed.
    void drain() {
        if (listener_ < 0 || !acceptor_.joinable()) return;
        ::shutdown(listener_, SHUT_RDWR);
        acceptor_.join();
        for (auto& reader : readers_) reader.join();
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
// lost the bytes of every connection that closed; these totals must keep them. Each short
// connection waits for one reading while it is open, as a reading every second would see
// it on an idle machine, so that a loaded machine's late readings do not change the sum.
TEST(ProcessTraffic, RateUnderConnectionChurnMatchesTheBytesSent) {
    SinkServer server;
    ASSERT_NE(server.address().sin_port, 0);
    LinuxHelperReadings helpers;
    const auto start = ownTraffic(helpers);
    ASSERT_TRUE(start);

    std::atomic<std::uint64_t> sent{0};
    std::atomic<int> readings{0}, burstsSent{0};
    std::atomic<bool> stop{false}, burstsEnded{false};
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
            // Two readings ended: the second began after this connection was open.
            const int before = readings;
            for (int wait = 0; wait < 6000 && readings < before + 2; ++wait) std::this_thread::sleep_for(10ms);
            sendAll(fd, 100'000, sent);
            ::close(fd);
            ++burstsSent;
            std::this_thread::sleep_until(next + 2400ms);
        }
        burstsEnded = true;
    });

    const auto began = Clock::now();
    std::uint64_t lastSent = start->sent, lastReceived = start->received;
    for (int second = 1; second <= 10; ++second) {
        std::this_thread::sleep_until(began + second * 1s);
        const auto now = ownTraffic(helpers);
        ++readings;
        ASSERT_TRUE(now);
        EXPECT_GE(now->sent, lastSent) << "second " << second;
        EXPECT_GE(now->received, lastReceived) << "second " << second;
        lastSent = now->sent;
        lastReceived = now->received;
    }
    stop = true;
    // A short connection still open waits for its readings before it closes.
    while (!burstsEnded) {
        EXPECT_TRUE(ownTraffic(helpers));
        ++readings;
        std::this_thread::sleep_for(100ms);
    }
    steady.join();
    bursts.join();
    server.drain();

    // Every connection is closed now; the last counters arrive with the kernel's notices.
    const std::uint64_t total = sent;
    EXPECT_GE(burstsSent, 2); // the pattern itself ran
    std::optional<NetworkCounters> end;
    for (int attempt = 0; attempt < 100; ++attempt) {
        end = ownTraffic(helpers);
        ASSERT_TRUE(end);
        EXPECT_GE(end->sent, lastSent);
        if (end->sent - start->sent >= total && end->received - start->received >= total) break;
        std::this_thread::sleep_for(50ms);
    }
    const auto near = [&](std::uint64_t counted, double over) {
        return static_cast<double>(counted) >= static_cast<double>(total) * 0.99 &&
               static_cast<double>(counted) <= static_cast<double>(total) * over;
    };
    // The kernel's sent count includes bytes sent again, which a loaded machine's loopback does
    // now and then; what arrived is counted once.
    EXPECT_TRUE(near(end->sent - start->sent, 1.05)) << end->sent - start->sent << " of " << total << " bytes sent";
    EXPECT_TRUE(near(end->received - start->received, 1.01))
        << end->received - start->received << " of " << total << " bytes received";
}

} // namespace
} // namespace quarno
