/*
 * Maps socket inodes to the pid holding them while reading few descriptor links. owners first
 * checks the remembered link of each wanted socket, then search picks candidate processes and
 * reads them through scan, and a search through every process follows at intervals if sockets are
 * still missing. They share the wanted map, whose flag says whether an inode was placed in this
 * call, and the unplaced count, which leaves out inodes in unplaceable_. What holders_ and
 * processes_ learned carries over to the next call.
 */
#include "QuarnoTirelCore/Platform/Linux/SocketOwnerTable.h"

#include "QuarnoTirelCore/Platform/Linux/KernelFiles.h"
#include "QuarnoTirelCore/Platform/Linux/TextScan.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <charconv>
#include <unordered_set>

namespace quarno {
namespace {

// Accepts a whole decimal name only: "12" gives 12, while "12a", "." and "-5" give nothing, which
// also filters out the non-numeric entries of a folder.
std::optional<std::int32_t> number(const char* name) {
    const std::string_view text(name);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "0" is descriptor 0 (a service started with its socket as input); "01" names nothing.
    if (error != std::errc() || end != text.data() + text.size() || (text.size() > 1 && text.front() == '0') ||
        value < 0)
        return std::nullopt;
    return value;
}

// The inode of a "socket:[N]" link text.
std::optional<std::uint64_t> socketInode(std::string_view link) {
    constexpr std::string_view prefix = "socket:[";
    // The two extra characters are at least one digit and the bracket: "socket:[7]" has 10, the
    // prefix 8.
    if (link.size() < prefix.size() + 2 || link.substr(0, prefix.size()) != prefix || link.back() != ']')
        return std::nullopt;
    return TextScan::unsignedNumber(link.substr(prefix.size(), link.size() - prefix.size() - 1));
}

std::string descriptorFolder(std::int32_t pid) { return std::to_string(pid) + "/fd"; }

} // namespace

SocketOwnerTable::SocketOwnerTable(const std::string& procRoot)
    : proc_(KernelFiles::openDirectoryAt(AT_FDCWD, procRoot.c_str())) {}

SocketOwnerTable::~SocketOwnerTable() {
    if (proc_ >= 0) ::close(proc_);
}

bool SocketOwnerTable::holds(const Holder& holder, std::uint64_t inode) {
    const std::string path = descriptorFolder(holder.pid) + "/" + std::to_string(holder.fd);
    char link[64];
    // readlinkat writes no terminating zero, so the returned length bounds the text. The longest
    // socket link has 29 characters (a 20-digit inode), so 64 bytes do not cut one.
    const ssize_t length = ::readlinkat(proc_, path.c_str(), link, sizeof link);
    ++linksRead_;
    return length > 0 && socketInode(std::string_view(link, static_cast<std::size_t>(length))) == inode;
}

std::size_t SocketOwnerTable::scan(std::int32_t pid, Process& process,
                                   std::unordered_map<std::uint64_t, bool>& wanted) {
    const int folder = KernelFiles::openDirectoryAt(proc_, descriptorFolder(pid).c_str());
    if (folder < 0) return 0;
    // From here the stream owns the descriptor and closedir closes it; only a failed fdopendir
    // leaves it to be closed by hand.
    DIR* entries = ::fdopendir(folder);
    if (!entries) {
        ::close(folder);
        return 0;
    }
    std::size_t placed = 0;
    process.hasSockets = false;
    while (const dirent* entry = ::readdir(entries)) {
        if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) continue;
        const auto fd = number(entry->d_name);
        if (!fd) continue;
        char link[64];
        const ssize_t length = ::readlinkat(::dirfd(entries), entry->d_name, link, sizeof link);
        ++linksRead_;
        if (length <= 0) continue;
        const auto inode = socketInode(std::string_view(link, static_cast<std::size_t>(length)));
        if (!inode) continue;
        // Set for sockets nobody asked about too, since it decides how early this process is read
        // in a later search.
        process.hasSockets = true;
        const auto want = wanted.find(*inode);
        // An inode already placed keeps its holder, so of several processes sharing a socket the
        // first one found wins.
        if (want == wanted.end() || want->second) continue;
        want->second = true;
        holders_[*inode] = Holder{pid, *fd};
        // Inodes in unplaceable_ were not part of the caller's unplaced count. Finding one takes
        // it out of that set and must not lower the count.
        if (unplaceable_.erase(*inode) == 0) ++placed;
    }
    ::closedir(entries);
    return placed;
}

std::size_t SocketOwnerTable::dropClosed(std::unordered_map<std::uint64_t, bool>& wanted, std::size_t unplaced,
                                         const OpenSockets& stillOpen) {
    const auto open = stillOpen ? stillOpen() : std::nullopt;
    // With no list to compare against, nothing is dropped and the count stands.
    if (!open) return unplaced;
    std::erase_if(wanted, [&](const auto& want) { return !want.second && !open->count(want.first); });
    // Counted afresh rather than reduced by the number erased, because some of the erased inodes
    // may be unplaceable ones that were not in the count.
    unplaced = 0;
    for (const auto& [inode, placed] : wanted)
        if (!placed && !unplaceable_.count(inode)) ++unplaced;
    return unplaced;
}

std::size_t SocketOwnerTable::search(std::unordered_map<std::uint64_t, bool>& wanted, std::size_t unplaced,
                                     bool everyProcess, const OpenSockets& stillOpen) {
    ++generation_;
    // closedir closes the descriptor it was given, so the listing runs on a duplicate and proc_
    // stays open. Both share one file offset, hence the rewind before reading.
    const int listing = ::fcntl(proc_, F_DUPFD_CLOEXEC, 0);
    DIR* entries = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!entries) {
        if (listing >= 0) ::close(listing);
        return unplaced;
    }
    // Candidates in the order they are read: those that held sockets, the others, new ones.
    std::vector<std::pair<std::int32_t, std::int64_t>> tiers[3];
    ::rewinddir(entries);
    while (const dirent* entry = ::readdir(entries)) {
        const auto pid = number(entry->d_name);
        if (!pid || *pid == 0) continue;
        struct stat folder {};
        // A process skipped here is not marked as seen, so the sweep after the listing forgets it.
        if (::fstatat(proc_, descriptorFolder(*pid).c_str(), &folder, 0) != 0) continue;
        Process& process = processes_[*pid];
        process.seen = generation_;
        // The folder's size is the process's descriptor count.
        const std::int64_t count = folder.st_size;
        // An unchanged count with no mark means the last scan still holds. A process not read
        // before has no count, which compares unequal to any number and makes it a candidate.
        if (!everyProcess && process.descriptors == count && !process.changed) continue;
        const int tier = !process.descriptors ? 2 : process.hasSockets ? 0 : 1;
        tiers[tier].emplace_back(*pid, count);
    }
    ::closedir(entries);
    for (auto it = processes_.begin(); it != processes_.end();)
        it = it->second.seen == generation_ ? std::next(it) : processes_.erase(it);

    std::size_t read = 0;
    for (const auto& tier : tiers)
        for (const auto& [pid, count] : tier) {
            // The check comes before the 64th, 128th and so on process is read, and may bring the
            // count to 0, which ends the search on the next line.
            if (unplaced > 0 && ++read % recheckInterval == 0) unplaced = dropClosed(wanted, unplaced, stillOpen);
            if (unplaced == 0) return 0;
            Process& process = processes_[pid];
            // A process left unread keeps its old count, so it stays a candidate.
            process.descriptors = count;
            process.changed = false;
            const std::size_t placed = scan(pid, process, wanted);
            // The count is unsigned; the min keeps it from wrapping below zero.
            unplaced -= std::min(placed, unplaced);
        }
    return unplaced;
}

std::unordered_map<std::uint64_t, std::int32_t> SocketOwnerTable::owners(const std::vector<Socket>& sockets, double now,
                                                                         const OpenSockets& stillOpen) {
    std::unordered_map<std::uint64_t, std::int32_t> result;
    if (proc_ < 0) return result;
    const uid_t self = ::geteuid();
    // inode → placed in this call
    std::unordered_map<std::uint64_t, bool> wanted;
    // A process whose socket closed or moved is read again at the next search: a new
    // socket may sit on the reused descriptor, leaving the count as it was.
    std::size_t unplaced = 0;
    for (const Socket& socket : sockets) {
        // A repeated inode fails to insert and is skipped; counting it twice would leave unplaced
        // above 0 after the socket was found.
        if (socket.inode == 0 || !wanted.emplace(socket.inode, false).second) continue;
        const auto holder = holders_.find(socket.inode);
        if (holder != holders_.end() && holds(holder->second, socket.inode)) {
            wanted[socket.inode] = true;
            continue;
        }
        if (holder != holders_.end()) processes_[holder->second.pid].changed = true;
        // Other users' sockets start no search, but they stay in wanted, so a scan that comes
        // across one still places it.
        if (self != 0 && socket.uid != self) unplaceable_.insert(socket.inode);
        else if (!unplaceable_.count(socket.inode)) ++unplaced;
    }
    // holders_ still has the previous call's entries here; it is pruned only at the end because
    // this loop needs them.
    for (const auto& [inode, holder] : holders_)
        if (!wanted.count(inode)) processes_[holder.pid].changed = true;
    // Sockets no process holds (the kernel's own, or one in flight between processes)
    // would send every search through every process; they are searched for once.
    for (auto it = unplaceable_.begin(); it != unplaceable_.end();)
        it = wanted.count(*it) ? std::next(it) : unplaceable_.erase(it);

    if (unplaced > 0) unplaced = search(wanted, unplaced, false, stillOpen);
    // After a full search at 100 s the next is due from 130 s on. A time before the last one also
    // counts as due.
    const bool fullScanDue = !lastFullScan_ || now < *lastFullScan_ || now - *lastFullScan_ >= fullScanInterval;
    if (unplaced > 0 && fullScanDue) unplaced = dropClosed(wanted, unplaced, stillOpen);
    if (unplaced > 0 && fullScanDue) {
        lastFullScan_ = now;
        search(wanted, unplaced, true, stillOpen);
        // If the search stopped early because nothing was left to place, the inodes still unplaced
        // are already in this set.
        for (const auto& [inode, placed] : wanted)
            if (!placed) unplaceable_.insert(inode);
    }

    for (auto it = holders_.begin(); it != holders_.end();) {
        const auto want = wanted.find(it->first);
        // Also drops a holder whose link no longer matched and whose socket was not found
        // elsewhere, so no stale pid reaches the result.
        if (want == wanted.end() || !want->second) {
            it = holders_.erase(it);
            continue;
        }
        result.emplace(it->first, it->second.pid);
        ++it;
    }
    return result;
}

} // namespace quarno
