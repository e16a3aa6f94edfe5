#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace quarno {

// Which process holds each socket inode, from the descriptor links under /proc/<pid>/fd.
// Walking every process's descriptors is what made a per-process traffic reading costly,
// so the table keeps where each socket was found and checks that one link again; only
// when a socket is not where it was does it re-read the descriptors of processes that are
// new, whose descriptor count changed or whose known sockets closed. Sockets still not
// found send it through every process, at most every `fullScanInterval` seconds; those that
// no process holds even then (the kernel's own) are not searched for again.
class SocketOwnerTable {
public:
    static constexpr double fullScanInterval = 30;
    static constexpr std::size_t recheckInterval = 64;

    explicit SocketOwnerTable(const std::string& procRoot = "/proc");
    ~SocketOwnerTable();
    SocketOwnerTable(const SocketOwnerTable&) = delete;
    SocketOwnerTable& operator=(const SocketOwnerTable&) = delete;

    struct Socket {
        std::uint64_t inode = 0;
        std::uint32_t uid = 0;
    };

    // The sockets open now, by inode; absent when they cannot be listed.
    using OpenSockets = std::function<std::optional<std::unordered_set<std::uint64_t>>()>;

    // The holder of each socket that a readable process holds; `now` is monotonic seconds.
    // A socket held by several processes stays with the one it was found in, else goes to
    // the first found. Without root, other users' sockets are not searched for (their
    // descriptors cannot be read). Sockets not asked for are forgotten. Every
    // `recheckInterval` processes a search reads, and before a search through every
    // process, `stillOpen` (when given) is asked which sockets remain: one closed since it
    // was listed is not looked for any more (a short connection would otherwise send the
    // search through every candidate, and every 30 s through every process).
    std::unordered_map<std::uint64_t, std::int32_t> owners(const std::vector<Socket>& sockets, double now,
                                                           const OpenSockets& stillOpen = {});

    // Descriptor links read so far, for benchmarks and tests.
    std::uint64_t linksRead() const { return linksRead_; }

private:
    struct Holder {
        std::int32_t pid = 0;
        int fd = -1;
    };
    struct Process {
        std::optional<std::int64_t> descriptors; // the count at the last scan
        std::uint32_t seen = 0;
        bool changed = false;    // one of its sockets closed or moved since it was read
        bool hasSockets = false; // held a socket when it was last read
    };

    bool holds(const Holder& holder, std::uint64_t inode);
    // Reads one process's descriptors; the number of wanted sockets it placed.
    std::size_t scan(std::int32_t pid, Process& process, std::unordered_map<std::uint64_t, bool>& wanted);
    // Reads the descriptors of every process, or of those new, changed in count or marked,
    // until `unplaced` sockets are placed: processes that held sockets first, then the
    // others, then new ones. Returns how many are still unplaced.
    std::size_t search(std::unordered_map<std::uint64_t, bool>& wanted, std::size_t unplaced, bool everyProcess,
                       const OpenSockets& stillOpen);
    // Drops the unplaced sockets that are no longer open; the number still to place.
    std::size_t dropClosed(std::unordered_map<std::uint64_t, bool>& wanted, std::size_t unplaced,
                           const OpenSockets& stillOpen);

    int proc_ = -1;
    std::unordered_map<std::uint64_t, Holder> holders_;
    std::unordered_map<std::int32_t, Process> processes_;
    std::unordered_set<std::uint64_t> unplaceable_; // no process held them at a full search
    std::uint32_t generation_ = 0;
    std::optional<double> lastFullScan_;
    std::uint64_t linksRead_ = 0;
};

} // namespace quarno
