#pragma once

#include "QuarnoTirelCore/NetworkCounters.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace quarno {

// Turns readings of every open TCP socket into per-process byte counters that only grow.
// Each socket's last counters are kept by its inode: a socket seen again adds its growth
// to the process that holds it now, a new one adds all its bytes, and a socket that closed
// keeps what it added (plus its last bytes when its final counters were reported). So a
// process's total goes on rising when its short connections come and go, and a socket
// passed to another process counts once, for its current holder.
class SocketTrafficLedger {
public:
    struct Sighting {
        std::uint64_t inode = 0;
        std::uint64_t cookie = 0; // the kernel's id of the socket; 0 when unknown
        std::int32_t pid = 0;     // the one process credited with it
        NetworkCounters counters;
    };
    // The counters of a socket the kernel reported as destroyed.
    struct Final {
        std::uint64_t cookie = 0;
        NetworkCounters counters;
    };
    struct Total {
        std::uint64_t start = 0;
        NetworkCounters counters;
    };

    // One reading. `processes` maps the pid of every live process to its start stamp: a
    // process not in it is forgotten, one with another start begins again from zero.
    // Sightings of pids not in `processes` are passed over; for a repeated inode the first
    // sighting counts.
    void record(const std::vector<Sighting>& open, const std::vector<Final>& closed,
                const std::map<std::int32_t, std::uint64_t>& processes);

    // The running totals of live processes that have held a socket.
    const std::map<std::int32_t, Total>& totals() const { return totals_; }

private:
    struct Socket {
        std::uint64_t cookie = 0;
        std::int32_t pid = 0;
        std::uint64_t start = 0;
        NetworkCounters counters;
        bool seen = false;
        int missed = 0; // readings since it was last seen
    };

    void credit(std::int32_t pid, std::uint64_t start, const NetworkCounters& bytes);

    std::unordered_map<std::uint64_t, Socket> sockets_;         // by inode
    std::unordered_map<std::uint64_t, std::uint64_t> byCookie_; // cookie -> inode
    std::map<std::int32_t, Total> totals_;
};

} // namespace quarno
