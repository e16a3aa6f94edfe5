#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace quarno {

// Which process holds each socket inode, from the descriptor links under /proc/<pid>/fd.
// Walking every process's descriptors is what made a per-process traffic reading costly,
// so the table keeps where each socket was found and checks that one link again; only
// when a socket is not where it was does it re-read the descriptors of processes that are
// new, whose descriptor count changed or whose known sockets closed, and all of them at most every `fullScanInterval`
// seconds while some socket stays unplaced.
class SocketOwnerTable {
public:
    static constexpr double fullScanInterval = 30;

    explicit SocketOwnerTable(const std::string& procRoot = "/proc");
    ~SocketOwnerTable();
    SocketOwnerTable(const SocketOwnerTable&) = delete;
    SocketOwnerTable& operator=(const SocketOwnerTable&) = delete;

    // The holder of each of `inodes` that a readable process holds; `now` is monotonic
    // seconds. A socket held by several processes stays with the one it was found in,
    // else goes to the first in /proc order. Inodes not asked for are forgotten.
    std::unordered_map<std::uint64_t, std::int32_t> owners(const std::vector<std::uint64_t>& inodes, double now);

    // Descriptor links read so far, for benchmarks and tests.
    std::uint64_t linksRead() const { return linksRead_; }

private:
    struct Holder {
        std::int32_t pid = 0;
        int fd = -1;
    };
    struct Process {
        std::optional<std::int64_t> descriptors;  // the count at the last scan
        std::uint32_t seen = 0;
        bool changed = false;  // one of its sockets closed or moved since it was read
    };

    bool holds(const Holder& holder, std::uint64_t inode);
    void scan(std::int32_t pid, std::unordered_map<std::uint64_t, bool>& wanted);

    int proc_ = -1;
    std::unordered_map<std::uint64_t, Holder> holders_;
    std::unordered_map<std::int32_t, Process> processes_;
    std::uint32_t generation_ = 0;
    std::optional<double> lastFullScan_;
    std::uint64_t linksRead_ = 0;
};

} // namespace quarno
