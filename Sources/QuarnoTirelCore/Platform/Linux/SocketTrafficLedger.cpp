#include "QuarnoTirelCore/Platform/Linux/SocketTrafficLedger.h"

#include "QuarnoFoundation/NumericCast.h"

#include <unordered_set>

namespace quarno {
namespace {

bool grew(const NetworkCounters& now, const NetworkCounters& before) {
    return now.received >= before.received && now.sent >= before.sent;
}

NetworkCounters difference(const NetworkCounters& now, const NetworkCounters& before) {
    return {now.received - before.received, now.sent - before.sent};
}

// An orphaned socket can take a few seconds after its close to be destroyed.
constexpr int closingReadings = 2;

} // namespace

void SocketTrafficLedger::credit(std::int32_t pid, std::uint64_t start, const NetworkCounters& bytes) {
    auto [it, added] = totals_.try_emplace(pid, Total{start, {}});
    if (it->second.start != start) it->second = Total{start, {}};
    it->second.counters.received = saturatingAdd(it->second.counters.received, bytes.received);
    it->second.counters.sent = saturatingAdd(it->second.counters.sent, bytes.sent);
}

void SocketTrafficLedger::record(const std::vector<Sighting>& open, const std::vector<Final>& closed,
                                 const std::map<std::int32_t, std::uint64_t>& processes) {
    // Processes that ended or whose pid went to another process start from nothing.
    for (auto it = totals_.begin(); it != totals_.end();) {
        const auto live = processes.find(it->first);
        if (live == processes.end() || live->second != it->second.start) it = totals_.erase(it);
        else ++it;
    }

    // The last bytes of sockets that ended since the previous reading go to their last holder.
    std::unordered_set<std::uint64_t> stillOpen;
    for (const Sighting& sighting : open)
        if (sighting.cookie != 0) stillOpen.insert(sighting.cookie);
    for (const Final& final : closed) {
        const auto inode = byCookie_.find(final.cookie);
        if (final.cookie == 0 || inode == byCookie_.end() || stillOpen.count(final.cookie)) continue;
        const auto socket = sockets_.find(inode->second);
        if (socket != sockets_.end() && socket->second.cookie == final.cookie) {
            const Socket& last = socket->second;
            const auto live = processes.find(last.pid);
            if (live != processes.end() && live->second == last.start && grew(final.counters, last.counters))
                credit(last.pid, last.start, difference(final.counters, last.counters));
            sockets_.erase(socket);
        }
        byCookie_.erase(inode);
    }

    for (auto& [inode, socket] : sockets_) socket.seen = false;
    for (const Sighting& sighting : open) {
        const auto live = processes.find(sighting.pid);
        if (live == processes.end()) continue;
        auto [it, added] = sockets_.try_emplace(sighting.inode);
        Socket& socket = it->second;
        if (!added && socket.seen) continue;
        // Another socket under a kept inode, or counters that went down: a new socket.
        const bool same = !added && (socket.cookie == 0 || sighting.cookie == 0 || socket.cookie == sighting.cookie) &&
                          grew(sighting.counters, socket.counters);
        credit(sighting.pid, live->second, same ? difference(sighting.counters, socket.counters) : sighting.counters);
        if (socket.cookie != 0 && socket.cookie != sighting.cookie) byCookie_.erase(socket.cookie);
        socket = Socket{sighting.cookie, sighting.pid, live->second, sighting.counters, true, 0};
        if (sighting.cookie != 0) byCookie_[sighting.cookie] = sighting.inode;
    }

    // Sockets not seen again closed; what they added stays with their process. They are
    // kept for a few readings, for the final counters the kernel reports once they are gone.
    for (auto it = sockets_.begin(); it != sockets_.end();) {
        if (it->second.seen || ++it->second.missed <= closingReadings) {
            ++it;
            continue;
        }
        if (it->second.cookie != 0) byCookie_.erase(it->second.cookie);
        it = sockets_.erase(it);
    }
}

} // namespace quarno
